/*
 * Registers the timed modes' controllers and streams with the container in a single pass.
 */
#pragma once
// Binds the timed modes' splash buttons, headers, big-borders group and the two mode-switch
// request streams, in this order.

#include "core/injection/ContainerExtensions.hpp"
#include "gameplay/timed_mode/Controllers/BigBordersRootController.hpp"
#include "gameplay/timed_mode/Controllers/HardCoreModeSplashButtonController.hpp"
#include "gameplay/timed_mode/Controllers/TimedModeSplashButtonController.hpp"
#include "gameplay/timed_mode/Controllers/TimedModeUIController.hpp"
#include "gameplay/timed_mode/Streams/WantToToggleHooverModeStream.hpp"
#include "gameplay/timed_mode/Streams/WantToToggleTimedModeStream.hpp"
#include "platform/di/Installer.hpp"

namespace Velmora::Scripts::TimedMode {

class TimedModeInstaller final : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    using Common::Injection::ContainerExtensions;
    // The two splash buttons share a base class but are bound as separate types, each bringing its
    // own identifiers and rules.
    ContainerExtensions::BindController<TimedModeSplashButtonController>(container);
    ContainerExtensions::BindController<HardCoreModeSplashButtonController>(container);
    ContainerExtensions::BindStream<BigBordersRootController>(container);
    ContainerExtensions::BindController<TimedModeUIController>(container);
    // Both streams listen to the same three buttons, so one click can bring a request from each:
    // Normal clicked while Hardcore is stored flips the hoover switch on and the timed-mode switch
    // off.
    ContainerExtensions::BindStream<WantToToggleHooverModeStream>(container);
    ContainerExtensions::BindStream<WantToToggleTimedModeStream>(container);
  }
};

}  // namespace Velmora::Scripts::TimedMode
