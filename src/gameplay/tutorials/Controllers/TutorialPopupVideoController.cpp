/*
 * Sets the player's scale and active state from popup states, but leaves its growth to a frame
 * check, because the clip may become prepared only after the page has opened. A scale of exactly
 * zero marks that growth has yet to start: OnPopupState sets it and OnFrame tests it. The authored
 * scale has to be read before a page shrinks the player, so initialisation takes it before
 * subscribing.
 */
#include "gameplay/tutorials/Controllers/TutorialPopupVideoController.hpp"

#include "gameplay/tutorials/Controllers/TutorialPopupHelper.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/media/VideoPlayer.hpp"
#include "platform/engine/tween/TweenManager.hpp"
#include "platform/rx/Rx.hpp"

namespace Velmora::Scripts::Tutorial {

using ::Popups::PopupState;
using ::Popups::PopupTransitionState;
using Popups::PopupType;

void TutorialPopupVideoController::Inject(di::Injector& in) {
  in(popupController);
  in(tutorialPopupHelper);
  in(videoPlayer, "TutorialPopup/VideoPlayer");
}

void TutorialPopupVideoController::InitializeController() {
  initialScale = videoPlayer->transform().LocalScale();
  Disposable.Add(rx::Observable<PopupState<PopupType>>(popupController->CurrentPopupState())
                     .Subscribe([this](const PopupState<PopupType>&) { OnPopupState(); }));
  Disposable.Add(rx::EveryUpdate().Subscribe([this](int64_t) { OnFrame(); }));
}

void TutorialPopupVideoController::OnPopupState() {
  const PopupState<PopupType>& state = popupController->CurrentPopupState().Value();
  if (!TutorialPopupHelper::IsTutorialPopup(state.CustomInfo)) return;
  engine::GameObject& player = videoPlayer->gameObject();
  engine::TweenManager& tweens = videoPlayer->runtime().tweens();
  switch (state.TransitionState) {
    case PopupTransitionState::Opening:
      // A tween left from the previous page would go on writing the scale and spoil the zero that
      // OnFrame waits for.
      tweens.KillTweensOf(player);
      player.transform().SetLocalScale(glm::vec3(0.0f));
      // The page test above means this lookup finds its row; it can still throw when the helper
      // has no settings.
      player.SetActive(tutorialPopupHelper->PopupTypeToTutorialPopupParameters(state.CustomInfo).UseVideo);
      break;
    case PopupTransitionState::Closing:
      // Stops a growth still in progress, so that two tweens do not write the same scale.
      tweens.KillTweensOf(player);
      tweens.Scale(player, glm::vec3(0.0f), kScaleSeconds).SetUpdate(true);
      break;
    case PopupTransitionState::Closed:
      player.SetActive(false);
      break;
    case PopupTransitionState::Opened:
      break;
  }
}

void TutorialPopupVideoController::OnFrame() {
  const PopupState<PopupType>& state = popupController->CurrentPopupState().Value();
  if (state.TransitionState != PopupTransitionState::Opened) return;
  if (!TutorialPopupHelper::IsTutorialPopup(state.CustomInfo)) return;
  engine::GameObject& player = videoPlayer->gameObject();
  // An authored scale of nothing has nothing to grow to; growing it every frame would only pile
  // up tweens.
  if (initialScale == glm::vec3(0.0f)) return;
  if (player.transform().LocalScale() != glm::vec3(0.0f)) return;
  // On a page without video the player is inactive, so it stays at zero for as long as the page is
  // open.
  if (!videoPlayer->IsPrepared() || !player.ActiveSelf()) return;
  videoPlayer->runtime().tweens().Scale(player, initialScale, kScaleSeconds).SetUpdate(true);
}

}  // namespace Velmora::Scripts::Tutorial
