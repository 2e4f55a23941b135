/*
 * Names the scene objects and picks the rules for one mode's start button; showing and locking it
 * are left to the base class.
 */
#pragma once
// The Expert start button of the splash menu, unlocked by the timed mode's rules.

#include "gameplay/timed_mode/Controllers/SpecialModeSplashButtonController.hpp"

namespace Velmora::Scripts::TimedMode {

class TimedModeSplashButtonController final : public SpecialModeSplashButtonController {
 public:
  // The identifiers are string literals, so the pointers the base keeps stay valid for the whole
  // run.
  TimedModeSplashButtonController()
      : SpecialModeSplashButtonController(
            {.button = "Splash/TimedModeButton",
             .unlockedIcon = "Splash/TimedModeUnlockedIcon",
             .lockedIcon = "Splash/TimedModeLockedIcon",
             .disableVeil = "Splash/TimedModeVeil",
             .splashButtonText = "Splash/TimedModeButtonText",
             .minLevelText = "Splash/TimedModeMinLvlText"},
            [](const Game::GameSpecificSettings& s) -> const Game::SpecialModeUnlockingRules& {
              // Returned by reference into the settings passed in, without a copy.
              return s.SpecialModes.TimedMode.UnlockingRules;
            }) {}
};

}  // namespace Velmora::Scripts::TimedMode
