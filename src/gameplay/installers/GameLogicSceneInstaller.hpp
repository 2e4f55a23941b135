#pragma once
// The main scene's own installer: binds the game logic manager under itself and all its
// contracts (initialise and dispose hooks, the end-of-game trigger, the game's result service,
// the observable of the ends), one instance made when the container starts. The scene lists it
// after the composition root, so the manager hears each level load after the features that
// prepare the board for it (the progression's multipliers, say) and resets and launches the
// board last.

#include "platform/di/DiContainer.hpp"
#include "platform/di/Installer.hpp"

namespace Velmora::Scripts::Game::Installers {

class GameLogicSceneInstaller final : public di::Installer {
 public:
  static constexpr const char* kRegistryName = "Velmora.MainSceneInstaller";

  void InstallBindings(di::DiContainer& container) override;
  // The same binding, for a composition root that does not go through the scene's list.
  static void BindGameLogicManager(di::DiContainer& container);
};

}  // namespace Velmora::Scripts::Game::Installers
