#pragma once
// The game feature's controllers, in this order: the game-completed holder, the end-game
// next-level button, the time scale, the board's cameras and the turret's centre effect. The
// game logic manager comes with the scene (GameLogicSceneInstaller) and the retry button's text
// with the composition root.

#include "core/injection/ContainerExtensions.hpp"
#include "gameplay/game/Controllers/CenterParticleEffectController.hpp"
#include "gameplay/game/Controllers/EndGameNextLevelButtonController.hpp"
#include "gameplay/game/Controllers/GameCamerasController.hpp"
#include "gameplay/game/Controllers/GameCompletedController.hpp"
#include "gameplay/game/Controllers/TimeScaleController.hpp"
#include "platform/di/Installer.hpp"

namespace Velmora::Scripts::Game {

class GameInstaller final : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    using Common::Injection::ContainerExtensions;
    ContainerExtensions::BindController<GameCompletedController>(container);
    ContainerExtensions::BindController<EndGameNextLevelButtonController>(container);
    ContainerExtensions::BindController<TimeScaleController>(container);
    ContainerExtensions::BindController<GameCamerasController>(container);
    ContainerExtensions::BindController<CenterParticleEffectController>(container);
  }
};

}  // namespace Velmora::Scripts::Game
