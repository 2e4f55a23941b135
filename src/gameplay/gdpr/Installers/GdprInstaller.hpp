#pragma once
// The consent feature: the popup outcome and the privacy page's toggle, the start-up consent
// step (the start-up answer and the consent popup request) and the consent popup's
// privacy-policy link. The toggle's view is bound by the privacy page's installer.
//
// Needs from elsewhere: the start-up chain's consent request, the account store, the game's
// popup machine, the localisation, the address opener (sdk::IUrlOpener) and the scene's buttons
// "Popup/PrivacyPolicy/ToggleGdprButton" and "Popup/Gdpr/PrivacyPolicyButton".

#include "core/injection/ContainerExtensions.hpp"
#include "gameplay/gdpr/Controllers/GdprInitialisationController.hpp"
#include "gameplay/gdpr/Controllers/GdprOpenPrivacyPolicyOnlineController.hpp"
#include "gameplay/gdpr/Controllers/GdprValueController.hpp"
#include "platform/di/Installer.hpp"

namespace Velmora::Scripts::Gdpr {

class GdprInstaller : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    using Common::Injection::ContainerExtensions;
    ContainerExtensions::BindController<GdprValueController>(container);
    ContainerExtensions::BindController<GdprInitialisationController>(container);
    ContainerExtensions::BindController<GdprOpenPrivacyPolicyOnlineController>(container);
  }
};

}  // namespace Velmora::Scripts::Gdpr
