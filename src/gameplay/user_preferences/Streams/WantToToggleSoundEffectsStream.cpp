/*
 * Joins the clicks of two injected buttons and replaces each with an empty request value, so a
 * listener cannot tell which menu it came from. Describe relies on Inject having set both
 * pointers.
 */
#include "gameplay/user_preferences/Streams/WantToToggleSoundEffectsStream.hpp"

#include "platform/engine/ui/Button.hpp"

namespace Velmora::Scripts::UserPreferences {

void WantToToggleSoundEffectsStream::Inject(di::Injector& in) {
  in(optionsMenuToggleSoundEffectsButton, "OptionsMenu/ToggleSoundEffectsButton");
  in(pauseMenuToggleSoundEffectsButton, "PauseMenu/ToggleSoundEffectsButton");
}

rx::Observable<::User::WantToToggleSoundEffects> WantToToggleSoundEffectsStream::Describe() {
  return optionsMenuToggleSoundEffectsButton->OnClick()
      .Merge(pauseMenuToggleSoundEffectsButton->OnClick())
      .Select([](rx::Unit) { return ::User::WantToToggleSoundEffects{}; });
}

}  // namespace Velmora::Scripts::UserPreferences
