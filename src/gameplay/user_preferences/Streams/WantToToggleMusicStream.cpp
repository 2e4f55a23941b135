/*
 * Turns the clicks of two injected buttons into one stream of empty request values. Inject must
 * have run before Describe, which uses both button pointers without a null check.
 */
#include "gameplay/user_preferences/Streams/WantToToggleMusicStream.hpp"

#include "platform/engine/ui/Button.hpp"

namespace Velmora::Scripts::UserPreferences {

void WantToToggleMusicStream::Inject(di::Injector& in) {
  in(optionsMenuToggleMusicButton, "OptionsMenu/ToggleMusicButton");
  in(pauseMenuToggleMusicButton, "PauseMenu/ToggleMusicButton");
}

rx::Observable<::User::WantToToggleMusic> WantToToggleMusicStream::Describe() {
  return optionsMenuToggleMusicButton->OnClick().Merge(pauseMenuToggleMusicButton->OnClick()).Select([](rx::Unit) {
    return ::User::WantToToggleMusic{};
  });
}

}  // namespace Velmora::Scripts::UserPreferences
