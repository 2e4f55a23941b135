/*
 * Turns popup closings and toggle clicks into writes of one stored consent value. Both paths write
 * through the account controller, whose value the start-up step watches, so the two controllers
 * never call each other. The popup path acts at Closing and leaves Closed to
 * GdprInitialisationController.
 */
#include "gameplay/gdpr/Controllers/GdprValueController.hpp"

#include "gameplay/gdpr/Helpers/StoredConsent.hpp"
#include "platform/log/Log.hpp"

namespace Velmora::Scripts::Gdpr {

using ::Gdpr::ConsentType;
using ::Gdpr::GdprConsentType;
using ::Popups::PopupClosingReason;
using ::Popups::PopupTransitionState;

void GdprValueController::Inject(di::Injector& in) {
  in(toggleGdprButton, "Popup/PrivacyPolicy/ToggleGdprButton");
  in(popupController);
  in(userAccountAndPreferencesController);
}

void GdprValueController::InitializeController() {
  Disposable.Add(rx::Observable<::Popups::PopupState<Popups::PopupType>>(popupController->CurrentPopupState())
                     .Subscribe([this](const ::Popups::PopupState<Popups::PopupType>&) { OnPopupState(); }));
  Disposable.Add(toggleGdprButton->OnClick().Subscribe([this](rx::Unit) { OnToggleClicked(); }));
}

void GdprValueController::OnPopupState() {
  // Reads the state as it is now, not the one delivered: if another subscriber has already moved
  // the popup on, the check below judges the newer state.
  const auto& state = popupController->CurrentPopupState().Value();
  if (state.TransitionState != PopupTransitionState::Closing || state.CustomInfo != Popups::PopupType::GDPR) return;
  auto& consent = userAccountAndPreferencesController->GdprConsentType();
  switch (state.ClosingReason) {
    case PopupClosingReason::Accept:
      consent.SetValue(GdprConsentType(ConsentType::Yes));
      return;
    case PopupClosingReason::Close:
    case PopupClosingReason::Back:
      consent.SetValue(GdprConsentType(ConsentType::Close));
      return;
    default:
      logging::Warning("Closing reason is not valid for GdprPopup : {}; no consent is stored",
                       Common::EnumName(state.ClosingReason));
      return;
  }
}

void GdprValueController::OnToggleClicked() {
  auto& consent = userAccountAndPreferencesController->GdprConsentType();
  // Kept as stored for the warning below, because Read turns an unknown number into None and would
  // hide it.
  const ConsentType stored = consent.Value().ConsentType;
  switch (StoredConsent::Read(consent.Value())) {
    case ConsentType::No:
      consent.SetValue(GdprConsentType(ConsentType::Yes));
      return;
    // Close shares the branch of Yes, so presses starting from Close give No, Yes, No; the toggle
    // itself never writes Close.
    case ConsentType::Yes:
    case ConsentType::Close:
      consent.SetValue(GdprConsentType(ConsentType::No));
      return;
    case ConsentType::None:
      break;
  }
  logging::Warning("GDPR Consent Type was not set correctly : {}; the toggle changes nothing",
                   Common::EnumName(stored));
}

}  // namespace Velmora::Scripts::Gdpr
