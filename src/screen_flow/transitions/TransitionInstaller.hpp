/*
 * Registers the whole flow with the container in a single InstallBindings call, handing the level
 * streams first, then the controllers, then the back key to the BindStream and BindController
 * helpers. The classes find each other through injected contracts and not through this list, so a
 * stream may be bound before something it injects. The buttons that the request streams inject by
 * id, such as PauseMenu/ResumeButton, are not bound here and the container must get them
 * elsewhere.
 */
#pragma once
// Binds the menu and level flow shared by the games: the level flow's streams (current level,
// game results, the level requests and the level load), then the canvas and camera visibility,
// the eight menu animation roots, quitting, the menu state machine and the back key. Each game
// binds its own menu request streams, quit stream and selected-level stream.

#include "core/injection/ContainerExtensions.hpp"
#include "platform/di/Installer.hpp"
#include "screen_flow/transitions/Controllers/CurrentMenuStateController.hpp"
#include "screen_flow/transitions/Controllers/MenuAnimationRootController.hpp"
#include "screen_flow/transitions/Controllers/MenuCanvasAndCamerasVisibilityController.hpp"
#include "screen_flow/transitions/Controllers/QuitApplicationController.hpp"
#include "screen_flow/transitions/Streams/CurrentLevelStream.hpp"
#include "screen_flow/transitions/Streams/GameCompletedStream.hpp"
#include "screen_flow/transitions/Streams/LoadGameLevelStream.hpp"
#include "screen_flow/transitions/Streams/WantToBackStream.hpp"
#include "screen_flow/transitions/Streams/WantToGoToInGameFromSplashMenuStream.hpp"
#include "screen_flow/transitions/Streams/WantToPlayNextLevelStream.hpp"
#include "screen_flow/transitions/Streams/WantToResumeInGameStream.hpp"
#include "screen_flow/transitions/Streams/WantToRetryCurrentLevelStream.hpp"
#include "screen_flow/transitions/Streams/WantToRetryLastCompletedLevelStream.hpp"

namespace Transitions {

// The three data types must be the ones the game uses for its own level streams: a contract
// instantiated with another type is a different class, so an injection asking for it would not
// match these bindings.
template <typename TLevelConfigData, typename TLevelResultData, typename TLevelSaveData>
class TransitionInstaller : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    using Common::Injection::ContainerExtensions;

    ContainerExtensions::BindStream<CurrentLevelStream<TLevelConfigData, TLevelSaveData>>(container);
    ContainerExtensions::BindStream<GameCompletedStream<TLevelConfigData, TLevelResultData>>(container);
    // Needs just the level configuration type, because it works from the game configuration and
    // the last completed level, not from a load or a result.
    ContainerExtensions::BindStream<WantToGoToInGameFromSplashMenuStream<TLevelConfigData>>(container);
    ContainerExtensions::BindStream<WantToResumeInGameStream<TLevelConfigData, TLevelSaveData>>(container);
    // Takes the save type because it reads the latest level load, while the stream bound next
    // takes the result type because it reads the latest game result. This is why retry from the
    // pause menu and retry from the end-game menu are separate streams.
    ContainerExtensions::BindStream<WantToRetryCurrentLevelStream<TLevelConfigData, TLevelSaveData>>(container);
    ContainerExtensions::BindStream<WantToRetryLastCompletedLevelStream<TLevelConfigData, TLevelResultData>>(container);
    ContainerExtensions::BindStream<WantToPlayNextLevelStream<TLevelConfigData, TLevelResultData>>(container);
    ContainerExtensions::BindStream<LoadGameLevelStream<TLevelConfigData, TLevelSaveData>>(container);

    ContainerExtensions::BindController<MenuCanvasAndCamerasVisibilityController>(container);
    // The loading menu has an animation root but no request stream in MenuRequestStreams.hpp; the
    // other seven roots each have a matching one there.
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

    // WantToRetryCurrentLevelStream above injects this stream's IWantToBackStream contract, so
    // removing this line breaks that retry as well as the back key.
    ContainerExtensions::BindStream<WantToBackStream>(container);
  }
};

}  // namespace Transitions
