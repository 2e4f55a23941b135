#pragma once
// The privacy page: its partner link, its scrolling, its consent toggle's view and the fading
// of the options menu behind it.
//
// Needs from elsewhere: the localisation, the address opener (sdk::IUrlOpener), the game's popup
// machine, the account store and the scene's "Popup/PrivacyPolicy/..." objects (the partner
// button, the scroll view, the toggle's texts, knob and button image) and the options menu's
// "OptionMenu/RootCanvasGroup".

#include "core/injection/ContainerExtensions.hpp"
#include "gameplay/privacy_policy/Controllers/OptionMenuRootCanvasGroupController.hpp"
#include "gameplay/privacy_policy/Controllers/PrivacyPolicyGdprToggleController.hpp"
#include "gameplay/privacy_policy/Controllers/PrivacyPolicyPartnerLinkController.hpp"
#include "gameplay/privacy_policy/Controllers/PrivacyPolicyScrollController.hpp"
#include "platform/di/Installer.hpp"

namespace Velmora::Scripts::PrivacyPolicy {

class PrivacyPolicyInstaller : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    using Common::Injection::ContainerExtensions;
    ContainerExtensions::BindController<PrivacyPolicyPartnerLinkController>(container);
    ContainerExtensions::BindController<PrivacyPolicyScrollController>(container);
    ContainerExtensions::BindController<PrivacyPolicyGdprToggleController>(container);
    ContainerExtensions::BindController<OptionMenuRootCanvasGroupController>(container);
  }
};

}  // namespace Velmora::Scripts::PrivacyPolicy
