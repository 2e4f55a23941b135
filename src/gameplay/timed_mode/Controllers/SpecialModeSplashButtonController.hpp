#pragma once
// A start button of the splash menu for a special mode (Expert or Hardcore), shown and unlocked
// by the player's experience level under the mode's unlocking rules (levels counted from 1):
// - the button is shown from level MinLevelToShow on;
// - below level MinLevelToUnlock it is locked: not interactable, with the locked icon, the veil
//   and the minimum-level text shown and its label in a pale blue; from that level on it is
//   interactable with a black label, and those three are hidden;
// - the unlocked icon is always hidden.
// Once the texts are loaded, the minimum-level text reads the localised
// "Splash_UnLockMode_MinLevel" ("Unlocked at level {0}") with MinLevelToUnlock.
//
// The two modes' controllers are this class with their own scene identifiers and rules.

#include "core/injection/AbstractController.hpp"
#include "core/localization/Signals/LocalizationSignals.hpp"
#include "gameplay/leveling/Models/UserLevelInformation.hpp"
#include "gameplay/settings/GameSpecificSettings.hpp"
#include "platform/di/Injector.hpp"
#include "platform/rx/Rx.hpp"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace Localization {
class ILocalizationManager;
}
namespace Velmora::Scripts::LevelingMode {
class ProgressionController;
}

namespace Velmora::Scripts::TimedMode {

class SpecialModeSplashButtonController : public Common::Injection::AbstractController {
 public:
  static constexpr engine::Color kLockedTextColor{0.55f, 0.62f, 1.0f, 1.0f};
  static constexpr engine::Color kUnlockedTextColor{0.0f, 0.0f, 0.0f, 1.0f};

  // The scene identifiers of one mode's button.
  struct Identifiers {
    const char* button;
    const char* unlockedIcon;
    const char* lockedIcon;
    const char* disableVeil;
    const char* splashButtonText;
    const char* minLevelText;
  };
  using RulesOf = const Game::SpecialModeUnlockingRules& (*)(const Game::GameSpecificSettings&);

  void Inject(di::Injector& in);

  void SetActivationAccordingToLevelInformation(const LevelingMode::UserLevelInformation& info);

 protected:
  SpecialModeSplashButtonController(Identifiers ids, RulesOf rules) : ids_(ids), rules_(rules) {}

  void InitializeController() override;

 private:
  const Game::SpecialModeUnlockingRules& Rules() const { return rules_(*gameSpecificSettings); }

  Identifiers ids_;
  RulesOf rules_;
  engine::Button* button = nullptr;
  engine::GameObject* unlockedIcon = nullptr;
  engine::GameObject* lockedIcon = nullptr;
  engine::GameObject* disableVeil = nullptr;
  engine::Text* splashButtonText = nullptr;
  engine::Text* minLevelText = nullptr;
  LevelingMode::ProgressionController* progressionController = nullptr;
  const Game::GameSpecificSettings* gameSpecificSettings = nullptr;
  Localization::ILocalizationManager* localizationManager = nullptr;
  rx::IObservable<PluginsAdditions::LocalizationAdditions::LocalizationInitializedInfo>* localizationInitialized =
      nullptr;
};

}  // namespace Velmora::Scripts::TimedMode
