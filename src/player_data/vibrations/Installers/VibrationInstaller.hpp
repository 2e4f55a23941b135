#pragma once
// The common haptics layer: one controller per haptic kind, each playing its kind through
// sdk::IHaptics once per value of its trigger.
//
// Needs from elsewhere: sdk::IHaptics and the six triggers (ISimpleMediumVibrationStream,
// ISimpleHeavyVibrationStream, ISimpleLightVibrationStream, IHapticSelectionVibrationStream,
// IHapticSuccessVibrationStream, IHapticWarningVibrationStream), which the game binds.

#include "core/injection/ContainerExtensions.hpp"
#include "platform/di/Installer.hpp"
#include "player_data/vibrations/Controllers/HapticSelectionVibrationController.hpp"
#include "player_data/vibrations/Controllers/HapticSuccessVibrationController.hpp"
#include "player_data/vibrations/Controllers/HapticWarningVibrationController.hpp"
#include "player_data/vibrations/Controllers/SimpleHeavyVibrationController.hpp"
#include "player_data/vibrations/Controllers/SimpleLightVibrationController.hpp"
#include "player_data/vibrations/Controllers/SimpleMediumVibrationController.hpp"

namespace Common::Vibrations {

class VibrationInstaller : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    using Common::Injection::ContainerExtensions;
    ContainerExtensions::BindController<SimpleMediumVibrationController>(container);
    ContainerExtensions::BindController<SimpleHeavyVibrationController>(container);
    ContainerExtensions::BindController<SimpleLightVibrationController>(container);
    ContainerExtensions::BindController<HapticSelectionVibrationController>(container);
    ContainerExtensions::BindController<HapticSuccessVibrationController>(container);
    ContainerExtensions::BindController<HapticWarningVibrationController>(container);
  }
};

}  // namespace Common::Vibrations
