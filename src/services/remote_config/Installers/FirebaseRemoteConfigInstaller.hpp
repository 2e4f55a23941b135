#pragma once
// Binds the remote-configuration reads and the start-up step that fetches and activates the
// remote values. Needs the SDK's sdk::IRemoteConfig, the start-up request stream and the game's
// IRemoteConfigDefaultValuesService to be bound as well.

#include "core/injection/ContainerExtensions.hpp"
#include "platform/di/Installer.hpp"
#include "services/remote_config/Controllers/RemoteConfigController.hpp"
#include "services/remote_config/Services/ConfigValuesService.hpp"

namespace PluginsAdditions::FirebaseAdditions::RemoteConfig {

class FirebaseRemoteConfigInstaller : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    Common::Injection::ContainerExtensions::BindService<ConfigValuesService>(container);
    Common::Injection::ContainerExtensions::BindController<RemoteConfigController>(container);
  }
};

}  // namespace PluginsAdditions::FirebaseAdditions::RemoteConfig
