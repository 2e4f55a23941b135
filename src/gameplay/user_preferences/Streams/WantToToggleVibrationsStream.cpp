/*
 * Maps clicks from either of two injected buttons to the same empty request value, which carries
 * no new switch state. Both pointers must be injected before Describe runs, as it dereferences
 * them directly.
 */
#include "gameplay/user_preferences/Streams/WantToToggleVibrationsStream.hpp"

#include "platform/engine/ui/Button.hpp"

namespace Velmora::Scripts::UserPreferences {

void WantToToggleVibrationsStream::Inject(di::Injector& in) {
  in(optionsMenuToggleVibrationsButton, "OptionsMenu/ToggleVibrationsButton");
  in(pauseMenuToggleVibrationsButton, "PauseMenu/ToggleVibrationsButton");
}

rx::Observable<::User::WantToToggleVibrations> WantToToggleVibrationsStream::Describe() {
  return optionsMenuToggleVibrationsButton->OnClick()
      .Merge(pauseMenuToggleVibrationsButton->OnClick())
      .Select([](rx::Unit) { return ::User::WantToToggleVibrations{}; });
}

}  // namespace Velmora::Scripts::UserPreferences
