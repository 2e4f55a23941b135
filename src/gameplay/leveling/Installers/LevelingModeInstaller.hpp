#pragma once
// Binds the levelling progression of the Normal mode and its display.

#include "core/injection/ContainerExtensions.hpp"
#include "gameplay/leveling/Controllers/LevelingModeUIController.hpp"
#include "gameplay/leveling/Controllers/ProgressionController.hpp"
#include "platform/di/Installer.hpp"

namespace Velmora::Scripts::LevelingMode {

class LevelingModeInstaller final : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    Common::Injection::ContainerExtensions::BindController<ProgressionController>(container);
    Common::Injection::ContainerExtensions::BindController<LevelingModeUIController>(container);
  }
};

}  // namespace Velmora::Scripts::LevelingMode
