#pragma once
// Binds the game's in-code defaults of its remote-configuration values.

#include "core/injection/ContainerExtensions.hpp"
#include "platform/di/Installer.hpp"
#include "services/velmora_remote_config/Services/RemoteConfigDefaultValuesService.hpp"

namespace Velmora::Scripts::RemoteConfig {

class RemoteConfigInstaller : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    Common::Injection::ContainerExtensions::BindService<RemoteConfigDefaultValuesService>(container);
  }
};

}  // namespace Velmora::Scripts::RemoteConfig
