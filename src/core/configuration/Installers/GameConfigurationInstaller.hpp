#pragma once
// Binds the game configuration stream of a scene (needs the web service, CommonInstaller).

#include "core/configuration/Streams/GameConfigurationFromJsonStream.hpp"
#include "core/injection/ContainerExtensions.hpp"
#include "platform/di/Installer.hpp"

namespace Configuration {

template <typename TLevelConfigData>
class GameConfigurationInstaller final : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    Common::Injection::ContainerExtensions::BindStream<GameConfigurationFromJsonStream<TLevelConfigData>>(container);
  }
};

}  // namespace Configuration
