#pragma once
// The big borders of the board stand in the modes with suction: "Game/BigBordersRoot" is shown
// exactly while the hoover switch is on (Normal and Expert) and hidden in Hardcore.

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"

namespace engine {
class GameObject;
}
namespace Velmora::Scripts::UserAdditionalPreferences {
class IUserAdditionalPreferencesController;
}

namespace Velmora::Scripts::TimedMode {

class BigBordersRootController final : public Common::Injection::AbstractController {
 public:
  void Inject(di::Injector& in);

 protected:
  void InitializeController() override;

 private:
  engine::GameObject* BigBordersRoot = nullptr;
  UserAdditionalPreferences::IUserAdditionalPreferencesController* userAdditionalPreferences = nullptr;
};

}  // namespace Velmora::Scripts::TimedMode
