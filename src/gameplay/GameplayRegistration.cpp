#include "gameplay/GameplayRegistration.hpp"

#include "gameplay/installers/MainSceneInstaller.hpp"

#include <memory>
#include <utility>

namespace Velmora::Scripts::Game {

void RegisterInstallers(di::InstallerRegistry& registry, std::shared_ptr<GameSpecificSettings> settings) {
  registry.Register("Velmora.Game.MainSceneInstaller", [settings = std::move(settings)] {
    return std::make_unique<Installers::MainSceneInstaller>(settings);
  });
}

}  // namespace Velmora::Scripts::Game
