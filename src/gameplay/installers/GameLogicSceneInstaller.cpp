/*
 * Binds GameLogicManager through one static method that InstallBindings merely forwards to, so
 * listing this installer in a scene and calling the method directly give the same binding.
 */
#include "gameplay/installers/GameLogicSceneInstaller.hpp"

#include "core/injection/ContainerExtensions.hpp"
#include "gameplay/game/Services/GameLogicManager.hpp"

namespace Velmora::Scripts::Game::Installers {

void GameLogicSceneInstaller::InstallBindings(di::DiContainer& container) { BindGameLogicManager(container); }

void GameLogicSceneInstaller::BindGameLogicManager(di::DiContainer& container) {
  Common::Injection::ContainerExtensions::BindController<GameLogicManager>(container);
}

}  // namespace Velmora::Scripts::Game::Installers
