/*
 * Turns the stored consent into the look of the toggle. The subscription only signals that
 * something changed; OnConsentChanged reads the value back from the account, reduces it to on or
 * off and aims all five tweens at the matching end values.
 */
#include "gameplay/privacy_policy/Controllers/PrivacyPolicyGdprToggleController.hpp"

#include "gameplay/gdpr/Helpers/StoredConsent.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/tween/TweenManager.hpp"

namespace Velmora::Scripts::PrivacyPolicy {

using ::Gdpr::ConsentType;

void PrivacyPolicyGdprToggleController::Inject(di::Injector& in) {
  in(toggleOffText, "Popup/PrivacyPolicy/ToggleOffText");
  in(toggleOnText, "Popup/PrivacyPolicy/ToggleOnText");
  in(toggleKnobRoot, "Popup/PrivacyPolicy/ToggleKnobRoot");
  in(toggleKnobImage, "Popup/PrivacyPolicy/ToggleKnobImage");
  in(toggleGdprButtonImage, "Popup/PrivacyPolicy/ToggleGdprButton");
  in(userAccountAndPreferencesController);
}

void PrivacyPolicyGdprToggleController::InitializeController() {
  Disposable.Add(rx::As<::Gdpr::GdprConsentType>(*userAccountAndPreferencesController)
                     .Subscribe([this](const ::Gdpr::GdprConsentType&) { OnConsentChanged(); }));
}

void PrivacyPolicyGdprToggleController::OnConsentChanged() {
  const ConsentType consent = Gdpr::StoredConsent::Read(userAccountAndPreferencesController->GdprConsentType().Value());
  // This test must stay ahead of the reduction to on or off, which would otherwise show a consent
  // never given as on.
  if (consent == ConsentType::None) return;
  // Close gives on: the knob goes to x 30 and the texts to alpha 0 (off) and 1 (on). No gives x
  // -30 with the two alphas swapped.
  const bool on = consent != ConsentType::No;
  engine::TweenManager& tweens = engine::Runtime::Current().tweens();
  tweens.Fade(*toggleOffText, on ? 0.0f : 1.0f, TWEEN_DURATION).SetUpdate(true);
  tweens.Fade(*toggleOnText, on ? 1.0f : 0.0f, TWEEN_DURATION).SetUpdate(true);
  tweens.AnchoredPosition(*toggleKnobRoot, on ? KNOB_ON_POSITION : KNOB_OFF_POSITION, TWEEN_DURATION).SetUpdate(true);
  tweens.Color(*toggleGdprButtonImage, on ? BUTTON_ON_COLOR : BUTTON_OFF_COLOR, TWEEN_DURATION).SetUpdate(true);
  tweens.Color(*toggleKnobImage, on ? KNOB_ON_COLOR : KNOB_OFF_COLOR, TWEEN_DURATION).SetUpdate(true);
}

}  // namespace Velmora::Scripts::PrivacyPolicy
