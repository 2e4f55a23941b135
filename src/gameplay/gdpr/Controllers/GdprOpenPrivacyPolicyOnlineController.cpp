/*
 * Looks the address up at each click instead of once at start, so a click uses the localised text
 * as it stands then; without an address the opener is not called.
 */
#include "gameplay/gdpr/Controllers/GdprOpenPrivacyPolicyOnlineController.hpp"

#include "core/localization/LocalizedAddress.hpp"

namespace Velmora::Scripts::Gdpr {

void GdprOpenPrivacyPolicyOnlineController::Inject(di::Injector& in) {
  in(localizationManager);
  in(partnerButton, "Popup/Gdpr/PrivacyPolicyButton");
  in(urlOpener);
}

void GdprOpenPrivacyPolicyOnlineController::InitializeController() {
  Disposable.Add(partnerButton->OnClick().Subscribe([this](rx::Unit) {
    if (const auto address = Localization::LocalizedAddress::Get(*localizationManager, PRIVACY_POLICY_URL_KEY))
      urlOpener->OpenUrl(*address);
  }));
}

}  // namespace Velmora::Scripts::Gdpr
