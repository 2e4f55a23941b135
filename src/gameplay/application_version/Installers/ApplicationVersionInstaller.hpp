#pragma once
// The options menu's version label.
//
// Needs from elsewhere: the scene's text "OptionsMenu/ApplicationVersionText", the localisation
// and its readiness.

#include "core/injection/ContainerExtensions.hpp"
#include "gameplay/application_version/Controllers/ApplicationVersionUIController.hpp"
#include "platform/di/Installer.hpp"

namespace Velmora::Scripts::ApplicationVersion {

class ApplicationVersionInstaller : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    Common::Injection::ContainerExtensions::BindController<ApplicationVersionUIController>(container);
  }
};

}  // namespace Velmora::Scripts::ApplicationVersion
