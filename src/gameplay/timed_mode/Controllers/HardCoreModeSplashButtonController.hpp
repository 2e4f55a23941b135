/*
 * Supplies the shared splash button logic with one mode's scene identifiers and a function that
 * picks its unlocking rules, adding no state of its own.
 */
#pragma once
// The Hardcore start button of the splash menu, unlocked by the hardcore mode's rules.

#include "gameplay/timed_mode/Controllers/SpecialModeSplashButtonController.hpp"

namespace Velmora::Scripts::TimedMode {

class HardCoreModeSplashButtonController final : public SpecialModeSplashButtonController {
 public:
  // The rules go in as a function because the settings are injected only after construction. The
  // lambda captures nothing, which lets it convert to the plain pointer RulesOf.
  HardCoreModeSplashButtonController()
      : SpecialModeSplashButtonController(
            {.button = "Splash/HardCoreModeButton",
             .unlockedIcon = "Splash/HardCoreModeUnlockedIcon",
             .lockedIcon = "Splash/HardCoreModeLockedIcon",
             .disableVeil = "Splash/HardCoreModeVeil",
             .splashButtonText = "Splash/HardCoreModeButtonText",
             .minLevelText = "Splash/HardCoreModeMinLvlText"},
            [](const Game::GameSpecificSettings& s) -> const Game::SpecialModeUnlockingRules& {
              return s.SpecialModes.HardCoreMode.UnlockingRules;
            }) {}
};

}  // namespace Velmora::Scripts::TimedMode
