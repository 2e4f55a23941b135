#include "gameplay/installers/MainSceneInstaller.hpp"

#include "core/configuration/Installers/GameConfigurationInstaller.hpp"
#include "core/injection/ContainerExtensions.hpp"
#include "core/installers/CommonInstaller.hpp"
#include "core/safearea/SafeAreaProviderController.hpp"
#include "gameplay/installers/PendingFeaturesInstaller.hpp"
#include "screen_flow/transitions/TransitionInstaller.hpp"
#include "services/startup/Installers/PluginInitializationOrderInstaller.hpp"

#include <cstdint>

namespace Velmora::Scripts::Game::Installers {

void MainSceneInstaller::InstallBindings(di::DiContainer& container) {
  using Common::Injection::ContainerExtensions;

  PendingFeaturesInstaller().InstallBindings(container);
  PluginInitializationOrder::PluginInitializationOrderInstaller().InstallBindings(container);
  Transitions::TransitionInstaller<int32_t, float, float>().InstallBindings(container);
  Configuration::GameConfigurationInstaller<int32_t>().InstallBindings(container);
  Common::Installers::CommonInstaller().InstallBindings(container);

  ContainerExtensions::BindController<Common::Component::SafeAreaProviderController>(container);
}

}  // namespace Velmora::Scripts::Game::Installers
