#pragma once
// The game's haptic triggers for the common haptics layer: a selection haptic on each click of
// the buttons bound under "Vibration/Selection", a light impact for each ball that lands in a
// free slot, both while the player's haptics switch is on; the other four kinds never fire.
//
// Needs from elsewhere: the account store (IUserAccountAndPreferencesController), the board's
// capture streams (rx::IObservable<BallCaptured>, any number) and the scene's buttons bound
// under "Vibration/Selection" (any number).

#include "core/injection/ContainerExtensions.hpp"
#include "gameplay/vibrations/Streams/HapticSelectionVibrationStream.hpp"
#include "gameplay/vibrations/Streams/HapticSuccessVibrationStream.hpp"
#include "gameplay/vibrations/Streams/HapticWarningVibrationStream.hpp"
#include "gameplay/vibrations/Streams/SimpleHeavyVibrationStream.hpp"
#include "gameplay/vibrations/Streams/SimpleLightVibrationStream.hpp"
#include "gameplay/vibrations/Streams/SimpleMediumVibrationStream.hpp"
#include "platform/di/Installer.hpp"

namespace Velmora::Scripts::Vibrations {

class VibrationInstaller : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    using Common::Injection::ContainerExtensions;
    ContainerExtensions::BindStream<SimpleMediumVibrationStream>(container);
    ContainerExtensions::BindStream<SimpleHeavyVibrationStream>(container);
    ContainerExtensions::BindStream<SimpleLightVibrationStream>(container);
    ContainerExtensions::BindStream<HapticSelectionVibrationStream>(container);
    ContainerExtensions::BindStream<HapticSuccessVibrationStream>(container);
    ContainerExtensions::BindStream<HapticWarningVibrationStream>(container);
  }
};

}  // namespace Velmora::Scripts::Vibrations
