/*
 * Drives a start button from two feeds: the player's level decides visibility, locking and label
 * colour, and the localisation signal fills in the minimum-level text. InitializeController
 * subscribes to both, after Inject has fetched the widgets under the identifiers given to the
 * constructor. A level value rewrites the whole lock state, so the result does not depend on the
 * level before it.
 */
#include "gameplay/timed_mode/Controllers/SpecialModeSplashButtonController.hpp"

#include "core/localization/Contracts/ILocalizationManager.hpp"
#include "core/localization/Signals/LocalizationSignals.hpp"
#include "gameplay/leveling/Controllers/ProgressionController.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Text.hpp"

#include <string>

namespace Velmora::Scripts::TimedMode {

using LevelingMode::UserLevelInformation;
using PluginsAdditions::LocalizationAdditions::LocalizationInitializedInfo;

void SpecialModeSplashButtonController::Inject(di::Injector& in) {
  in(button, ids_.button);
  in(unlockedIcon, ids_.unlockedIcon);
  in(lockedIcon, ids_.lockedIcon);
  in(disableVeil, ids_.disableVeil);
  in(splashButtonText, ids_.splashButtonText);
  in(minLevelText, ids_.minLevelText);
  in(progressionController);
  in(gameSpecificSettings);
  in(localizationManager);
  in(localizationInitialized);
}

void SpecialModeSplashButtonController::SetActivationAccordingToLevelInformation(const UserLevelInformation& info) {
  const Game::SpecialModeUnlockingRules& rules = Rules();
  // In 64 bits: the authored levels may be anything a 32-bit number holds.
  const int64_t index = info.Index;
  // Index counts from 0 and the authored levels from 1, hence the - 1. With MinLevelToShow 3 and
  // MinLevelToUnlock 5, index 1 hides the button, 2 and 3 show it locked, and 4 unlocks it.
  button->gameObject().SetActive(index >= int64_t{rules.MinLevelToShow} - 1);
  // Judged apart from showing: if MinLevelToUnlock is not above MinLevelToShow, the button is
  // never seen locked.
  const bool locked = index < int64_t{rules.MinLevelToUnlock} - 1;
  button->interactable = !locked;
  unlockedIcon->SetActive(false);
  lockedIcon->SetActive(locked);
  disableVeil->SetActive(locked);
  minLevelText->gameObject().SetActive(locked);
  splashButtonText->color = locked ? kLockedTextColor : kUnlockedTextColor;
}

void SpecialModeSplashButtonController::InitializeController() {
  Disposable.Add(
      rx::Observable<UserLevelInformation>(progressionController->UserCurrentLevelInformation)
          .Subscribe([this](const UserLevelInformation& info) { SetActivationAccordingToLevelInformation(info); }));
  // A repeated signal writes the text again. Whether it is visible is left to the level handler.
  Disposable.Add(rx::Observable<LocalizationInitializedInfo>(*localizationInitialized)
                     .Subscribe([this](const LocalizationInitializedInfo&) {
                       minLevelText->SetText(localizationManager->Get("Splash_UnLockMode_MinLevel",
                                                                      "Unlocked at level {0}",
                                                                      {std::to_string(Rules().MinLevelToUnlock)}));
                     }));
}

}  // namespace Velmora::Scripts::TimedMode
