/*
 * Opens the partner's page on a click; the address is looked up inside each click, not once at
 * initialisation, so it follows the text the localisation holds at that moment.
 */
#include "gameplay/privacy_policy/Controllers/PrivacyPolicyPartnerLinkController.hpp"

#include "core/localization/LocalizedAddress.hpp"

namespace Velmora::Scripts::PrivacyPolicy {

void PrivacyPolicyPartnerLinkController::Inject(di::Injector& in) {
  in(localizationManager);
  in(partnerButton, "Popup/PrivacyPolicy/PartnerButton");
  in(urlOpener);
}

void PrivacyPolicyPartnerLinkController::InitializeController() {
  Disposable.Add(partnerButton->OnClick().Subscribe([this](rx::Unit) {
    if (const auto address = Localization::LocalizedAddress::Get(*localizationManager, PARTNER_URL_KEY))
      urlOpener->OpenUrl(*address);
  }));
}

}  // namespace Velmora::Scripts::PrivacyPolicy
