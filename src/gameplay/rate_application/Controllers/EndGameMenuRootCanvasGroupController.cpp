/*
 * Hides the end-game menu while a rate popup is in front of it. Each change of the popup layer
 * leads to OnPopupState, which filters by popup type first and by transition second, so the tween
 * manager is fetched only for a rate popup.
 */
#include "gameplay/rate_application/Controllers/EndGameMenuRootCanvasGroupController.hpp"

#include "platform/engine/Runtime.hpp"
#include "platform/engine/tween/TweenManager.hpp"

namespace Velmora::Scripts::RateApplication {

using ::Popups::PopupTransitionState;

void EndGameMenuRootCanvasGroupController::Inject(di::Injector& in) {
  in(canvasGroup, "EndGameMenu/RootCanvasGroup");
  in(popupController);
}

void EndGameMenuRootCanvasGroupController::InitializeController() {
  Disposable.Add(rx::Observable<::Popups::PopupState<Popups::PopupType>>(popupController->CurrentPopupState())
                     .Subscribe([this](const ::Popups::PopupState<Popups::PopupType>&) { OnPopupState(); }));
}

void EndGameMenuRootCanvasGroupController::OnPopupState() {
  const auto& state = popupController->CurrentPopupState().Value();
  // The three types differ only in the button that led to the popup, so they share one path; a new
  // rate popup type must be listed here or the menu stays visible behind it.
  switch (state.CustomInfo) {
    case Popups::PopupType::RateApplicationAfterEndGameRetry:
    case Popups::PopupType::RateApplicationAfterEndGameNext:
    case Popups::PopupType::RateApplicationAfterEndGameSplash:
      break;
    default:
      return;
  }
  engine::TweenManager& tweens = engine::Runtime::Current().tweens();
  // Opened and Closed match neither branch, so one showing of the popup starts two fades: to 0,
  // then to 1.
  if (state.TransitionState == PopupTransitionState::Opening)
    tweens.Fade(*canvasGroup, 0.0f, FADE_DURATION).SetUpdate(true);
  else if (state.TransitionState == PopupTransitionState::Closing)
    tweens.Fade(*canvasGroup, 1.0f, FADE_DURATION).SetUpdate(true);
}

}  // namespace Velmora::Scripts::RateApplication
