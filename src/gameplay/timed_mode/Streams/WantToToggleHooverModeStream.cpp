/*
 * Turns clicks on the three start buttons into requests to flip the hoover switch; Inject must
 * fill the button pointers before Describe dereferences them.
 */
#include "gameplay/timed_mode/Streams/WantToToggleHooverModeStream.hpp"

#include "gameplay/timed_mode/Streams/ModeButtonWishes.hpp"
#include "player_data/user_additional_preferences/Contracts/IUserAdditionalPreferencesController.hpp"

namespace Velmora::Scripts::TimedMode {

using UserAdditionalPreferences::WantToToggleHoover;

void WantToToggleHooverModeStream::Inject(di::Injector& in) {
  in(playButton, ModeButtonWishes::kPlayButton);
  in(timedModeButton, ModeButtonWishes::kTimedModeButton);
  in(hardCoreModeButton, ModeButtonWishes::kHardCoreModeButton);
  in(userAdditionalPreferences);
}

rx::Observable<WantToToggleHoover> WantToToggleHooverModeStream::Describe() {
  // The lambda holds the store pointer, not this, and reads the switch at each click, so it
  // compares with the value of that moment.
  auto* store = userAdditionalPreferences;
  return ModeButtonWishes::Requests<WantToToggleHoover>(*playButton, *timedModeButton, *hardCoreModeButton,
                                                        /*normal=*/true, /*expert=*/true, /*hardcore=*/false,
                                                        [store] { return store->HooverMode().Value().Toggled; });
}

}  // namespace Velmora::Scripts::TimedMode
