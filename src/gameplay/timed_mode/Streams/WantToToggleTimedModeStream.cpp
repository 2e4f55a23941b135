/*
 * Builds the requests to flip the timed-mode switch from the clicks on the three start buttons,
 * using the pointers that Inject fills before Describe runs.
 */
#include "gameplay/timed_mode/Streams/WantToToggleTimedModeStream.hpp"

#include "gameplay/timed_mode/Streams/ModeButtonWishes.hpp"
#include "player_data/user_additional_preferences/Contracts/IUserAdditionalPreferencesController.hpp"

namespace Velmora::Scripts::TimedMode {

using UserAdditionalPreferences::WantToToggleTimedMode;

void WantToToggleTimedModeStream::Inject(di::Injector& in) {
  in(playButton, ModeButtonWishes::kPlayButton);
  in(timedModeButton, ModeButtonWishes::kTimedModeButton);
  in(hardCoreModeButton, ModeButtonWishes::kHardCoreModeButton);
  in(userAdditionalPreferences);
}

rx::Observable<WantToToggleTimedMode> WantToToggleTimedModeStream::Describe() {
  auto* store = userAdditionalPreferences;
  // A request names no target value, so the comparison matters: from Expert to Hardcore, wanted
  // and stored are both true and nothing is sent, where a flip would turn the mode off.
  return ModeButtonWishes::Requests<WantToToggleTimedMode>(*playButton, *timedModeButton, *hardCoreModeButton,
                                                           /*normal=*/false, /*expert=*/true, /*hardcore=*/true,
                                                           [store] { return store->TimedMode().Value().Toggled; });
}

}  // namespace Velmora::Scripts::TimedMode
