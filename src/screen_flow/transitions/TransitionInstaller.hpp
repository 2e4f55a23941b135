#pragma once
// Binds the menu flow shared by the games: the canvas and camera visibility, the eight menu
// animation roots, quitting, the menu state machine and the back key. Each game binds its own
// menu request streams and quit stream.

#include "core/injection/ContainerExtensions.hpp"
#include "platform/di/Installer.hpp"
#include "screen_flow/transitions/Controllers/CurrentMenuStateController.hpp"
#include "screen_flow/transitions/Controllers/MenuAnimationRootController.hpp"
#include "screen_flow/transitions/Controllers/MenuCanvasAndCamerasVisibilityController.hpp"
#include "screen_flow/transitions/Controllers/QuitApplicationController.hpp"
#include "screen_flow/transitions/Streams/WantToBackStream.hpp"

namespace Transitions {

template <typename TLevelConfigData, typename TLevelResultData, typename TLevelSaveData>
class TransitionInstaller : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    using Common::Injection::ContainerExtensions;
    using namespace Transitions::Controllers;

    ContainerExtensions::BindController<MenuCanvasAndCamerasVisibilityController>(container);
    ContainerExtensions::BindController<LoadingMenuAnimationRootController>(container);
    ContainerExtensions::BindController<SplashMenuAnimationRootController>(container);
    ContainerExtensions::BindController<LevelMenuAnimationRootController>(container);
    ContainerExtensions::BindController<OptionMenuAnimationRootController>(container);
    ContainerExtensions::BindController<InGameMenuAnimationRootController>(container);
    ContainerExtensions::BindController<PauseMenuAnimationRootController>(container);
    ContainerExtensions::BindController<EndGameMenuAnimationRootController>(container);
    ContainerExtensions::BindController<AdvertisementMenuAnimationRootController>(container);
    ContainerExtensions::BindController<QuitApplicationController>(container);
    ContainerExtensions::BindController<CurrentMenuStateController>(container);

    ContainerExtensions::BindStream<WantToBackStream>(container);
  }
};

}  // namespace Transitions
