/*
 * Hides the options menu behind the privacy page: a subscription to the popup layer calls
 * OnPopupState, which starts one fade of the menu's root group as the page opens and the reverse
 * one as it closes.
 */
#include "gameplay/privacy_policy/Controllers/OptionMenuRootCanvasGroupController.hpp"

#include "platform/engine/Runtime.hpp"
#include "platform/engine/tween/TweenManager.hpp"

namespace Velmora::Scripts::PrivacyPolicy {

using ::Popups::PopupTransitionState;

void OptionMenuRootCanvasGroupController::Inject(di::Injector& in) {
  in(canvasGroup, "OptionMenu/RootCanvasGroup");
  in(popupController);
}

void OptionMenuRootCanvasGroupController::InitializeController() {
  Disposable.Add(rx::Observable<::Popups::PopupState<Popups::PopupType>>(popupController->CurrentPopupState())
                     .Subscribe([this](const ::Popups::PopupState<Popups::PopupType>&) { OnPopupState(); }));
}

void OptionMenuRootCanvasGroupController::OnPopupState() {
  // The layer is read again instead of using the notified state, since a popup opened in response
  // may already have replaced it; the type test then drops the newer popup.
  const auto& state = popupController->CurrentPopupState().Value();
  if (state.CustomInfo != Popups::PopupType::PrivacyPolicy) return;
  engine::TweenManager& tweens = engine::Runtime::Current().tweens();
  if (state.TransitionState == PopupTransitionState::Opening)
    tweens.Fade(*canvasGroup, 0.0f, FADE_DURATION).SetUpdate(true);
  else if (state.TransitionState == PopupTransitionState::Closing)
    tweens.Fade(*canvasGroup, 1.0f, FADE_DURATION).SetUpdate(true);
}

}  // namespace Velmora::Scripts::PrivacyPolicy
