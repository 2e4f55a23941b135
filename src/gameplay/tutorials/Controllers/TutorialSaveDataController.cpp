/*
 * Watches popup states and has the helper store completion when a tutorial page has closed in a
 * way that ends the tutorial.
 */
#include "gameplay/tutorials/Controllers/TutorialSaveDataController.hpp"

#include "gameplay/tutorials/Controllers/TutorialPopupHelper.hpp"
#include "platform/rx/Rx.hpp"

namespace Velmora::Scripts::Tutorial {

using ::Popups::PopupClosingReason;
using ::Popups::PopupState;
using ::Popups::PopupTransitionState;
using Popups::PopupType;

void TutorialSaveDataController::Inject(di::Injector& in) {
  in(popupController);
  in(tutorialPopupHelper);
}

void TutorialSaveDataController::InitializeController() {
  Disposable.Add(rx::Observable<PopupState<PopupType>>(popupController->CurrentPopupState())
                     .Subscribe([this](const PopupState<PopupType>& state) { OnPopupState(state); }));
}

void TutorialSaveDataController::OnPopupState(const PopupState<PopupType>& state) {
  if (state.TransitionState != PopupTransitionState::Closed) return;
  if (!TutorialPopupHelper::IsTutorialPopup(state.CustomInfo)) return;
  // In Normal, TutorialNormal3 counts only with the Close reason, while TutorialNormal6 counts
  // with whatever reason. The last page and the flag both follow the mode at this moment, not the
  // mode in which the page opened.
  if (state.ClosingReason == PopupClosingReason::Close || state.CustomInfo == tutorialPopupHelper->GetLastPopup())
    tutorialPopupHelper->SetCompletedForCurrentMode();
}

}  // namespace Velmora::Scripts::Tutorial
