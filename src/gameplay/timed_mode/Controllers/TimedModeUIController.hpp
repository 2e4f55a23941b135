#pragma once
// Shows the timed modes' headers: the in-game and end-game timed-mode headers and the in-game
// countdown label exactly while the timed-mode switch is on. Once the texts are loaded, the
// end-game special-mode name follows the hoover switch: the Expert name while it is on, the
// Hardcore name while it is off.

#include "core/injection/AbstractController.hpp"
#include "core/localization/Signals/LocalizationSignals.hpp"
#include "platform/di/Injector.hpp"
#include "platform/rx/Rx.hpp"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
namespace Localization {
class ILocalizationManager;
}
namespace Velmora::Scripts::UserAdditionalPreferences {
class IUserAdditionalPreferencesController;
}

namespace Velmora::Scripts::TimedMode {

class TimedModeUIController final : public Common::Injection::AbstractController {
 public:
  void Inject(di::Injector& in);

  // Shows (timed modes) or hides the timed-mode headers; so named like the levelling one.
  void ToggleLevelingMode(bool on);

 protected:
  void InitializeController() override;

 private:
  engine::GameObject* gameTimedModeHeaderRoot = nullptr;
  engine::GameObject* endGameTimedModeHeaderRoot = nullptr;
  engine::Text* gameTimedModeTimerText = nullptr;
  engine::Text* endGameSpecialModeNameText = nullptr;
  UserAdditionalPreferences::IUserAdditionalPreferencesController* userAdditionalPreferences = nullptr;
  Localization::ILocalizationManager* localizationManager = nullptr;
  rx::IObservable<PluginsAdditions::LocalizationAdditions::LocalizationInitializedInfo>* localizationInitialized =
      nullptr;
  rx::Subscription hooverWatch;
};

}  // namespace Velmora::Scripts::TimedMode
