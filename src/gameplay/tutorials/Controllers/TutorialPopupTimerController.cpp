/*
 * Drives a text from two subscriptions: popup states restart the countdown and frame updates
 * refresh it. Both share the start time and the last number shown. The seconds left are worked out
 * from the start time each frame rather than counted down, so slow or skipped frames cause no
 * drift.
 */
#include "gameplay/tutorials/Controllers/TutorialPopupTimerController.hpp"

#include "core/utils/SaturatingMath.hpp"
#include "gameplay/settings/GameSpecificSettings.hpp"
#include "gameplay/tutorials/Controllers/TutorialPopupHelper.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/rx/Rx.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace Velmora::Scripts::Tutorial {

using ::Popups::PopupState;
using ::Popups::PopupTransitionState;
using Popups::PopupType;

void TutorialPopupTimerController::Inject(di::Injector& in) {
  in(popupController);
  in(tutorialPopupHelper);
  in(timerText, "TutorialPopup/TimerText");
  in(gameSpecificSettings);
}

void TutorialPopupTimerController::InitializeController() {
  Disposable.Add(rx::Observable<PopupState<PopupType>>(popupController->CurrentPopupState())
                     .Subscribe([this](const PopupState<PopupType>&) { OnPopupState(); }));
  Disposable.Add(rx::EveryUpdate().Subscribe([this](int64_t) { OnFrame(); }));
}

void TutorialPopupTimerController::OnPopupState() {
  const PopupState<PopupType>& state = popupController->CurrentPopupState().Value();
  if (!TutorialPopupHelper::IsTutorialPopup(state.CustomInfo)) return;
  // Opened does not restart the count, so the time spent in the opening transition is already part
  // of it.
  if (state.TransitionState == PopupTransitionState::Opening || state.TransitionState == PopupTransitionState::Closed)
    Restart();
}

void TutorialPopupTimerController::OnFrame() {
  const PopupState<PopupType>& state = popupController->CurrentPopupState().Value();
  if (state.TransitionState != PopupTransitionState::Opened) return;
  if (!TutorialPopupHelper::IsTutorialPopup(state.CustomInfo)) return;
  const double initial = gameSpecificSettings->SpecialModes.TimedMode.InitialMaxSeconds;
  // With 60 initial seconds, 12.5 elapsed leaves 47.5, shown as 48, and 13.5 elapsed leaves 46.5,
  // shown as 46.
  const double left = initial - (timerText->runtime().time().RealTime() - startRealTime);
  // nearbyint rounds halves to even in the default rounding mode.
  const int32_t value = Common::Utils::ClampTo<int32_t>(std::max(std::nearbyint(left), 0.0));
  if (value == lastValue) return;
  Show(value);
}

void TutorialPopupTimerController::Restart() {
  startRealTime = timerText->runtime().time().RealTime();
  // Skips the comparison OnFrame makes, so the text is written even when the number is the same,
  // and lastValue matches it again.
  Show(gameSpecificSettings->SpecialModes.TimedMode.InitialMaxSeconds);
}

void TutorialPopupTimerController::Show(int32_t seconds) {
  lastValue = seconds;
  timerText->SetText(std::to_string(seconds));
}

}  // namespace Velmora::Scripts::Tutorial
