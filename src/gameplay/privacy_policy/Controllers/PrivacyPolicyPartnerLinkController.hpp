#pragma once
// The privacy page's partner link: each click opens the address held by the localised text
// "PrivacyPolicy_BottomText_Hyperlink". A missing text or one that is no absolute address opens
// nothing and is logged by its key.

#include "core/injection/AbstractController.hpp"
#include "core/localization/Contracts/ILocalizationManager.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/sdk/device/IUrlOpener.hpp"

namespace Velmora::Scripts::PrivacyPolicy {

class PrivacyPolicyPartnerLinkController : public Common::Injection::AbstractController {
 public:
  using Contracts = di::Interfaces<>;

  static constexpr const char* PARTNER_URL_KEY = "PrivacyPolicy_BottomText_Hyperlink";

  void Inject(di::Injector& in);

 protected:
  void InitializeController() override;

 private:
  Localization::ILocalizationManager* localizationManager = nullptr;
  engine::Button* partnerButton = nullptr;
  sdk::IUrlOpener* urlOpener = nullptr;
};

}  // namespace Velmora::Scripts::PrivacyPolicy
