#pragma once
// The "disabled" icons over the preference buttons of the options and pause menus: both icons
// of a switch are shown exactly while that switch is off, from its stored value at once (so
// from the first frame) and then at every change. Haptics, music and sound effects, in this order.

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"

namespace engine {
class Image;
}
namespace User {
class IUserAccountAndPreferencesController;
}

namespace Velmora::Scripts::UserPreferences {

class UserPreferencesDisabledIconsController : public Common::Injection::AbstractController {
 public:
  using Contracts = di::Interfaces<>;

  void Inject(di::Injector& in);

 protected:
  void InitializeController() override;

 private:
  engine::Image* optionsMenuVibrationsDisabledIcon = nullptr;
  engine::Image* pauseMenuVibrationsDisabledIcon = nullptr;
  engine::Image* optionsMenuMusicDisabledIcon = nullptr;
  engine::Image* pauseMenuMusicDisabledIcon = nullptr;
  engine::Image* optionsMenuSoundEffectsDisabledIcon = nullptr;
  engine::Image* pauseMenuSoundEffectsDisabledIcon = nullptr;
  ::User::IUserAccountAndPreferencesController* userAccountAndPreferencesController = nullptr;
};

}  // namespace Velmora::Scripts::UserPreferences
