/*
 * Reduces each menu state to one flag and applies it to both cameras. BoardVisible works from the
 * given state alone, so no earlier event has to be remembered.
 */
#include "gameplay/game/Controllers/GameCamerasController.hpp"

#include "platform/engine/render/Camera.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"

namespace Velmora::Scripts::Game {

using Transitions::MenuType;

namespace {

// The menus that show over the board when opened from the game.
bool OverTheBoard(MenuType menu) {
  return menu == MenuType::PauseMenu || menu == MenuType::EndGameMenu || menu == MenuType::AdvertisementMenu;
}

}  // namespace

void GameCamerasController::Inject(di::Injector& in) {
  in(currentMenuStateStream_);
  in(mainCamera_, kMainCameraId);
  in(uiCamera_, kUiCameraId);
}

bool GameCamerasController::BoardVisible(const Transitions::MenuState& state) {
  // During Closing, the menu being left decides: coming from PauseMenu the board stays drawn,
  // while coming from a menu outside OverTheBoard it is hidden until the transition state moves on
  // from Closing.
  if (state.Current == MenuType::InGameMenu)
    return !(state.TransitionState == Transitions::TransitionState::Closing && !OverTheBoard(state.Previous));
  // The menu's type is not enough: PauseMenu with a Previous other than InGameMenu gives false.
  return OverTheBoard(state.Current) && state.Previous == MenuType::InGameMenu;
}

void GameCamerasController::InitializeController() {
  Disposable.Add(rx::Observable<Transitions::MenuState>(*currentMenuStateStream_)
                     .Subscribe([this](const Transitions::MenuState& s) {
                       const bool visible = BoardVisible(s);
                       mainCamera_->SetEnabled(visible);
                       uiCamera_->SetEnabled(visible);
                     }));
}

}  // namespace Velmora::Scripts::Game
