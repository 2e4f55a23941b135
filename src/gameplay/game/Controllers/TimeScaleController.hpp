#pragma once
// The game's time runs only while the board is played: the time scale is 1 while the in-game
// menu is fully shown and no popup opened over it is showing, else 0 (menu moves, the pause,
// end-game and other menus, a tutorial or second-chance popup over the board). A popup opened
// from another menu does not touch it. Game-time timers, tweens, physics and the countdown all
// stand still at 0.
//
// It follows the current menu state (read from the controller at each change) and the popup
// state: a popup closing over the in-game menu gives the time back only once that menu is fully
// shown.

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/popups/Entities/PopupState.hpp"
#include "screen_flow/velmora_popups/Entities/PopupType.hpp"

namespace Transitions {
class ICurrentMenuStateController;
}

namespace Velmora::Scripts::Game {

class TimeScaleController final : public Common::Injection::AbstractController {
 public:
  using PopupState = ::Popups::PopupState<Popups::PopupType>;

  void Inject(di::Injector& in);

 protected:
  void InitializeController() override;

 private:
  void Apply();

  Transitions::ICurrentMenuStateController* currentMenuStateController_ = nullptr;
  rx::IObservable<PopupState>* popupStates_ = nullptr;
  // A popup opened over the in-game menu and not closed yet.
  bool inGamePopupShowing_ = false;
};

}  // namespace Velmora::Scripts::Game
