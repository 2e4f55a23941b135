/*
 * Turns the options menu's rate button and the closing of a rate popup into accepted or refused
 * signals, and opens the store page on acceptance. Nothing is listened to until the texts are
 * first ready; then both sources are subscribed together. Acceptances from either source share one
 * method, while a refusal is only published.
 */
#include "gameplay/rate_application/Controllers/RateApplicationController.hpp"

#include "core/localization/LocalizedAddress.hpp"
#include "platform/log/Log.hpp"

namespace Velmora::Scripts::RateApplication {

using ::Popups::PopupClosingReason;
using ::Popups::PopupTransitionState;
using PopupState = ::Popups::PopupState<Popups::PopupType>;

void RateApplicationController::Inject(di::Injector& in) {
  in(rateApplicationButton, "OptionsMenu/RateApplicationButton");
  in(localizationManagerReadyStream);
  in(localizationManager);
  in(popupController);
  in(urlOpener);
  in(configAsset);
}

rx::Subscription RateApplicationController::Subscribe(rx::ObserverPtr<::User::RateApplicationAccepted> observer) {
  return rateApplicationAcceptedSubject.Subscribe(std::move(observer));
}

rx::Subscription RateApplicationController::Subscribe(rx::ObserverPtr<::User::RateApplicationRefused> observer) {
  return rateApplicationRefusedSubject.Subscribe(std::move(observer));
}

void RateApplicationController::InitializeController() {
  // The texts may be reloaded; the answers are followed from their first readiness on, once.
  Disposable.Add(rx::Observable<rx::Unit>(*localizationManagerReadyStream).Take(1).Subscribe([this](rx::Unit) {
    OnTextsReady();
  }));
}

// Must run only once, which Take(1) above ensures: a second run would double both subscriptions,
// so one click would publish two acceptances and open the store twice.
void RateApplicationController::OnTextsReady() {
  Disposable.Add(rateApplicationButton->OnClick().Subscribe(
      [this](rx::Unit) { InformUserAcceptsToRateApplicationAndOpenStoreUrl(); }));
  // The published state: it is the closing of this rate popup that counts, even when a
  // follow-up popup has already replaced it.
  Disposable.Add(
      rx::Observable<PopupState>(popupController->CurrentPopupState()).Subscribe([this](const PopupState& state) {
        OnPopupState(state);
      }));
}

void RateApplicationController::OnPopupState(const PopupState& state) {
  if (state.TransitionState != PopupTransitionState::Closed) return;
  switch (state.CustomInfo) {
    case Popups::PopupType::RateApplicationAfterEndGameRetry:
    case Popups::PopupType::RateApplicationAfterEndGameNext:
    case Popups::PopupType::RateApplicationAfterEndGameSplash:
      break;
    default:
      return;
  }
  // Only these two reasons accept. Every other reason falls to the refusal, so each Closed state
  // of a rate popup gives exactly one answer.
  if (state.ClosingReason == PopupClosingReason::Next || state.ClosingReason == PopupClosingReason::Accept)
    InformUserAcceptsToRateApplicationAndOpenStoreUrl();
  else
    rateApplicationRefusedSubject.OnNext({});
}

void RateApplicationController::InformUserAcceptsToRateApplicationAndOpenStoreUrl() {
  // The signal goes out before the address is looked up, so the acceptance counts even when no
  // store page can be opened.
  rateApplicationAcceptedSubject.OnNext({});
  OpenStoreUrl();
}

void RateApplicationController::OpenStoreUrl() {
  // The fallback is an argument, so it is built on each call, before the localised text is looked
  // up.
  if (const auto address = Localization::LocalizedAddress::Get(*localizationManager, STORE_URL_KEY, FallbackStoreUrl()))
    urlOpener->OpenUrl(*address);
}

// A missing configuration asset and a missing key are handled alike: a warning is logged and an
// empty string returned.
std::string RateApplicationController::FallbackStoreUrl() const {
  if (configAsset != nullptr && configAsset->HasKey(STORE_URL_CONFIG_KEY))
    return configAsset->GetString(STORE_URL_CONFIG_KEY);
  logging::Warning("The configuration has no \"{}\"; the store page has no built-in address", STORE_URL_CONFIG_KEY);
  return {};
}

}  // namespace Velmora::Scripts::RateApplication
