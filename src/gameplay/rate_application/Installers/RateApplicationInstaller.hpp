#pragma once
// Rate the app: the answers (and the store page), the due rule and the end-game menu's fading
// behind a rate popup.
//
// Needs from elsewhere: the localisation and its readiness, the game's popup machine, the
// address opener (sdk::IUrlOpener), the configuration asset ("RateApplicationStoreUrl"), the
// account store, the remote configuration's answer and values, and the scene's
// "OptionsMenu/RateApplicationButton" and "EndGameMenu/RootCanvasGroup".

#include "core/injection/ContainerExtensions.hpp"
#include "gameplay/rate_application/Controllers/EndGameMenuRootCanvasGroupController.hpp"
#include "gameplay/rate_application/Controllers/RateApplicationController.hpp"
#include "gameplay/rate_application/Controllers/RateApplicationPopupShouldBeShownController.hpp"
#include "platform/di/Installer.hpp"

namespace Velmora::Scripts::RateApplication {

class RateApplicationInstaller : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    using Common::Injection::ContainerExtensions;
    ContainerExtensions::BindController<RateApplicationController>(container);
    ContainerExtensions::BindController<RateApplicationPopupShouldBeShownController>(container);
    ContainerExtensions::BindController<EndGameMenuRootCanvasGroupController>(container);
  }
};

}  // namespace Velmora::Scripts::RateApplication
