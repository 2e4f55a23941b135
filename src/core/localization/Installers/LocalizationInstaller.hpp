#pragma once
// Binds the localisation: the ready stream, the start-up controller, then the manager under
// ILocalizationManager and its own class, each one instance made when the container starts.
//
// Needs, from elsewhere in the container: the text asset "Localization/TextAsset" (see
// LocalizationInstallerFromFile) and the request stream, the observable of
// WantToInitializeLocalizationInfo (the start-up chain).

#include "platform/di/DiContainer.hpp"
#include "platform/di/Installer.hpp"

namespace Localization {

class LocalizationInstaller : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override;

 private:
  static void InstallStreams(di::DiContainer& container);
  static void InstallControllers(di::DiContainer& container);
};

}  // namespace Localization
