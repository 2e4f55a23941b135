#pragma once
// The options menu's contact button (a mail to the game's support).
//
// Needs from elsewhere: the scene's button "OptionsMenu/ContactUsButton", the localisation, the
// account store, the address opener (sdk::IUrlOpener) and the configuration asset
// ("SupportEmail").

#include "core/injection/ContainerExtensions.hpp"
#include "gameplay/contact_us/Controllers/ContactUsController.hpp"
#include "platform/di/Installer.hpp"

namespace Velmora::Scripts::ContactUs {

class ContactUsInstaller : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    Common::Injection::ContainerExtensions::BindController<ContactUsController>(container);
  }
};

}  // namespace Velmora::Scripts::ContactUs
