/*
 * Runs engine time at scale 1 while the in-game menu is settled with no popup over it, and at 0
 * otherwise. Menu and popup events both lead to Apply, which reads the current menu state afresh
 * and combines it with the flag kept by the popup handler.
 */
#include "gameplay/game/Controllers/TimeScaleController.hpp"

#include "platform/engine/Runtime.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"

namespace Velmora::Scripts::Game {

using Transitions::MenuType;

void TimeScaleController::Inject(di::Injector& in) {
  in(currentMenuStateController_);
  in(popupStates_);
}

void TimeScaleController::InitializeController() {
  Disposable.Add(rx::Observable<Transitions::MenuState>(currentMenuStateController_->CurrentMenuState())
                     .Subscribe([this](const Transitions::MenuState&) { Apply(); }));
  Disposable.Add(rx::Observable<PopupState>(*popupStates_).Subscribe([this](const PopupState& popup) {
    // One popup at a time: any state tells whether one over the board is showing, even one
    // that closes while the menu has moved on.
    inGamePopupShowing_ =
        popup.OriginMenu == MenuType::InGameMenu && popup.TransitionState != ::Popups::PopupTransitionState::Closed;
    if (popup.OriginMenu != MenuType::InGameMenu) return;
    // The flag is already updated at this point, so a popup that closes while another menu is
    // current still counts when the next menu state calls Apply.
    if (currentMenuStateController_->CurrentMenuState().Value().Current != MenuType::InGameMenu) return;
    Apply();
  }));
}

void TimeScaleController::Apply() {
  const Transitions::MenuState menu = currentMenuStateController_->CurrentMenuState().Value();
  // InGameMenu in Opening still gives 0; time starts at Done.
  const bool playing = menu.Current == MenuType::InGameMenu &&
                       menu.TransitionState == Transitions::TransitionState::Done && !inGamePopupShowing_;
  engine::Runtime::Current().time().SetTimeScale(playing ? 1.0 : 0.0);
}

}  // namespace Velmora::Scripts::Game
