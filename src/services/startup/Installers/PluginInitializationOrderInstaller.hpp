#pragma once
// Binds the start-up chain: one controller, injected wherever one of its request streams or the
// loading-completed stream is asked for.

#include "core/injection/ContainerExtensions.hpp"
#include "platform/di/Installer.hpp"
#include "services/startup/Controllers/PluginInitializationOrderController.hpp"

namespace Velmora::Scripts::PluginInitializationOrder {

class PluginInitializationOrderInstaller : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    Common::Injection::ContainerExtensions::BindController<PluginInitializationOrderController>(container);
  }
};

}  // namespace Velmora::Scripts::PluginInitializationOrder
