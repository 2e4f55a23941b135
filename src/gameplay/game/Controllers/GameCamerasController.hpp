#pragma once
// The board's two cameras ("Game/MainCamera", "Game/UICamera") draw exactly while the board is
// to be seen: in the in-game menu (but not while another menu hides on the way into a game, so
// the fresh board does not show under it), and behind the pause, end-game and advertisement
// menus opened from the game. Both are switched together on every menu state.

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "screen_flow/transitions/Models/MenuState.hpp"

namespace engine {
class Camera;
}
namespace Transitions {
class ICurrentMenuStateStream;
}

namespace Velmora::Scripts::Game {

class GameCamerasController final : public Common::Injection::AbstractController {
 public:
  static constexpr const char* kMainCameraId = "Game/MainCamera";
  static constexpr const char* kUiCameraId = "Game/UICamera";

  void Inject(di::Injector& in);

  // Whether the board is drawn in `state`.
  static bool BoardVisible(const Transitions::MenuState& state);

 protected:
  void InitializeController() override;

 private:
  Transitions::ICurrentMenuStateStream* currentMenuStateStream_ = nullptr;
  engine::Camera* mainCamera_ = nullptr;
  engine::Camera* uiCamera_ = nullptr;
};

}  // namespace Velmora::Scripts::Game
