#pragma once
// Binds the file service, the web service and the internet-availability controller of a scene.

#include "platform/di/Installer.hpp"

namespace Common::Installers {

class CommonInstaller final : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override;
};

}  // namespace Common::Installers
