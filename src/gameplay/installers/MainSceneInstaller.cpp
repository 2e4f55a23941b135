#include "gameplay/installers/MainSceneInstaller.hpp"

#include "core/configuration/Installers/GameConfigurationInstaller.hpp"
#include "core/injection/ContainerExtensions.hpp"
#include "core/installers/CommonInstaller.hpp"
#include "core/safearea/SafeAreaProviderController.hpp"
#include "gameplay/game/Services/SaveService.hpp"
#include "gameplay/installers/PendingFeaturesInstaller.hpp"
#include "player_data/user/Installers/UserInstaller.hpp"
#include "player_data/user_additional_preferences/Installers/UserAdditionalPreferencesInstaller.hpp"
#include "player_data/velmora_user/Installers/VelmoraUserInstaller.hpp"
#include "screen_flow/transitions/TransitionInstaller.hpp"
#include "services/startup/Installers/PluginInitializationOrderInstaller.hpp"

#include <cstdint>
#include <utility>

namespace Velmora::Scripts::Game::Installers {

MainSceneInstaller::MainSceneInstaller(std::shared_ptr<GameSpecificSettings> settings)
    : settings_(std::move(settings)) {}

void MainSceneInstaller::InstallBindings(di::DiContainer& container) {
  PendingFeaturesInstaller().InstallBindings(container);
  InstallBuiltFeatures(container);
}

void MainSceneInstaller::InstallBuiltFeatures(di::DiContainer& container) {
  using Common::Injection::ContainerExtensions;

  // One authored instance for every reader; the installer keeps it alive with the registry.
  container.BindInstance(*settings_);
  PluginInitializationOrder::PluginInitializationOrderInstaller().InstallBindings(container);
  UserAdditionalPreferences::UserAdditionalPreferencesInstaller().InstallBindings(container);
  User::VelmoraUserInstaller<int32_t, float>().InstallBindings(container);
  ::User::UserInstaller<int32_t, float, float>().InstallBindings(container);
  Transitions::TransitionInstaller<int32_t, float, float>().InstallBindings(container);
  Configuration::GameConfigurationInstaller<int32_t>().InstallBindings(container);
  Common::Installers::CommonInstaller().InstallBindings(container);

  ContainerExtensions::BindController<Common::Component::SafeAreaProviderController>(container);
  ContainerExtensions::BindService<SaveService>(container);
}

}  // namespace Velmora::Scripts::Game::Installers
