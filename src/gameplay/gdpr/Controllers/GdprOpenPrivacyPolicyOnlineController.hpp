#pragma once
// The consent popup's privacy-policy link: each click opens the address held by the localised
// text "Privacy_Policy_Url". A missing text or one that is no absolute address opens nothing
// and is logged by its key.

#include "core/injection/AbstractController.hpp"
#include "core/localization/Contracts/ILocalizationManager.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/sdk/device/IUrlOpener.hpp"

namespace Velmora::Scripts::Gdpr {

class GdprOpenPrivacyPolicyOnlineController : public Common::Injection::AbstractController {
 public:
  using Contracts = di::Interfaces<>;

  static constexpr const char* PRIVACY_POLICY_URL_KEY = "Privacy_Policy_Url";

  void Inject(di::Injector& in);

 protected:
  void InitializeController() override;

 private:
  Localization::ILocalizationManager* localizationManager = nullptr;
  engine::Button* partnerButton = nullptr;
  sdk::IUrlOpener* urlOpener = nullptr;
};

}  // namespace Velmora::Scripts::Gdpr
