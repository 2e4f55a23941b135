#include "gameplay/privacy_policy/Controllers/PrivacyPolicyScrollController.hpp"

#include "platform/engine/ui/RectTransform.hpp"

namespace Velmora::Scripts::PrivacyPolicy {

using ::Popups::PopupTransitionState;

void PrivacyPolicyScrollController::Inject(di::Injector& in) {
  in(privacyPolicyScrollRect, "Popup/PrivacyPolicy/ScrollRect");
  in(popupController);
}

void PrivacyPolicyScrollController::InitializeController() {
  Disposable.Add(rx::Observable<::Popups::PopupState<Popups::PopupType>>(popupController->CurrentPopupState())
                     .Subscribe([this](const ::Popups::PopupState<Popups::PopupType>&) { OnPopupState(); }));
}

void PrivacyPolicyScrollController::OnPopupState() {
  const auto& state = popupController->CurrentPopupState().Value();
  if (state.CustomInfo != Popups::PopupType::PrivacyPolicy) return;
  privacyPolicyScrollRect->vertical = state.TransitionState == PopupTransitionState::Opened;
  if (state.TransitionState != PopupTransitionState::Closed) return;
  // The top of the text: the content at y 0 and the scroll view's own position at the top, so a
  // later drag starts from there.
  privacyPolicyScrollRect->SetVerticalNormalizedPosition(1.0f);
  if (engine::RectTransform* content = privacyPolicyScrollRect->Content())
    content->anchoredPosition = {content->anchoredPosition.x, 0.0f};
}

}  // namespace Velmora::Scripts::PrivacyPolicy
