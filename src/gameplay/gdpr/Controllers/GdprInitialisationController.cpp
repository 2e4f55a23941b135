/*
 * Turns a start-up request into an immediate answer, or into a popup request followed by a wait.
 * The wait is a subscription to the account store, which GdprValueController writes while the
 * popup is closing. waitingForAnswer_ ties that wait to the popup watcher, which asks again when
 * the popup has closed without an answer.
 */
#include "gameplay/gdpr/Controllers/GdprInitialisationController.hpp"

#include "gameplay/gdpr/Helpers/StoredConsent.hpp"
#include "platform/log/Log.hpp"

namespace Velmora::Scripts::Gdpr {

using ::Gdpr::ConsentType;
using ::Popups::PopupClosingReason;
using ::Popups::PopupTransitionState;

void GdprInitialisationController::Inject(di::Injector& in) {
  in(wantToInitializeGdprInfoStream);
  in(userAccountAndPreferencesController);
  in(popupController);
}

rx::Subscription GdprInitialisationController::Subscribe(rx::ObserverPtr<::Gdpr::GdprInitializedInfo> observer) {
  return gdprInitializedInfoSubject.Subscribe(std::move(observer));
}

rx::Subscription GdprInitialisationController::Subscribe(rx::ObserverPtr<WantToShowGdprPopup> observer) {
  return wantToShowGdprPopupSubject.Subscribe(std::move(observer));
}

void GdprInitialisationController::InitializeController() {
  Disposable.Add(rx::Observable<::Gdpr::WantToInitializeGdprInfo>(*wantToInitializeGdprInfoStream)
                     .Subscribe([this](const ::Gdpr::WantToInitializeGdprInfo&) { OnWantToInitializeGdprInfo(); }));
  Disposable.Add(rx::Observable<::Popups::PopupState<Popups::PopupType>>(popupController->CurrentPopupState())
                     .Subscribe([this](const ::Popups::PopupState<Popups::PopupType>& state) { OnPopupState(state); }));
}

void GdprInitialisationController::OnWantToInitializeGdprInfo() {
  const ConsentType consent = StoredConsent::Read(userAccountAndPreferencesController->GdprConsentType().Value());
  if (consent != ConsentType::None) {
    gdprInitializedInfoSubject.OnNext({});
    return;
  }

  // Set before the request goes out, so a popup state published during that call already counts as
  // part of the wait.
  waitingForAnswer_ = true;
  wantToShowGdprPopupSubject.OnNext({});
  Disposable.Add(rx::As<::Gdpr::GdprConsentType>(*userAccountAndPreferencesController)
                     .Where([](const ::Gdpr::GdprConsentType& stored) {
                       // An unknown number becomes None and is filtered out, without the warning
                       // that StoredConsent::Read would log.
                       const ConsentType answer =
                           StoredConsent::IsKnown(stored.ConsentType) ? stored.ConsentType : ConsentType::None;
                       return answer == ConsentType::Yes || answer == ConsentType::Close;
                     })
                     .Take(1)
                     .Subscribe([this](const ::Gdpr::GdprConsentType&) {
                       // Cleared before the answer is published, so a popup state seen during that
                       // publication cannot ask for the popup again.
                       waitingForAnswer_ = false;
                       gdprInitializedInfoSubject.OnNext({});
                     }));
}

// The published state, not the current one: it is the closing of this popup that counts.
void GdprInitialisationController::OnPopupState(const ::Popups::PopupState<Popups::PopupType>& state) {
  if (!waitingForAnswer_ || state.CustomInfo != Popups::PopupType::GDPR ||
      state.TransitionState != PopupTransitionState::Closed)
    return;
  // For these three reasons GdprValueController has stored Yes or Close at the Closing state,
  // ahead of Closed, so no new popup is needed.
  switch (state.ClosingReason) {
    case PopupClosingReason::Accept:
    case PopupClosingReason::Close:
    case PopupClosingReason::Back:
      return;
    default:
      break;
  }
  logging::Warning("The consent popup closed without an answer ({}); asking again",
                   Common::EnumName(state.ClosingReason));
  // Only the popup is requested again: the flag and the store subscription are still in place, and
  // a second subscription would publish the answer twice.
  wantToShowGdprPopupSubject.OnNext({});
}

}  // namespace Velmora::Scripts::Gdpr
