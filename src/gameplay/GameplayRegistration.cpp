#include "gameplay/GameplayRegistration.hpp"

#include "gameplay/installers/MainSceneInstaller.hpp"

#include <memory>

namespace Velmora::Scripts::Game {

void RegisterInstallers(di::InstallerRegistry& registry) {
  registry.Register("Velmora.Game.MainSceneInstaller", [] { return std::make_unique<Installers::MainSceneInstaller>(); });
}

}  // namespace Velmora::Scripts::Game
