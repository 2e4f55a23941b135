#pragma once
// Switches each menu's canvas and camera on while that menu is shown: the menu being closed
// during Closing, the current menu during Opening and Done, none during the interstitial slot.
// Only the components are enabled or disabled; their objects stay active.

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"
#include "screen_flow/transitions/Models/MenuState.hpp"

namespace Transitions::Controllers {

class MenuCanvasAndCamerasVisibilityController : public Common::Injection::AbstractController {
 public:
  void Inject(di::Injector& in);

  void SetVisibility(const MenuState& state);

  // Whether `menu` is drawn in `state`.
  static bool IsVisible(const MenuState& state, MenuType menu);

 protected:
  void InitializeController() override;

 private:
  engine::Canvas* loadingMenuCanvas = nullptr;
  engine::Canvas* splashMenuCanvas = nullptr;
  engine::Canvas* levelMenuCanvas = nullptr;
  engine::Canvas* optionMenuCanvas = nullptr;
  engine::Canvas* inGameMenuCanvas = nullptr;
  engine::Canvas* pauseMenuCanvas = nullptr;
  engine::Canvas* endGameMenuCanvas = nullptr;
  engine::Canvas* advertisementMenuCanvas = nullptr;
  engine::Camera* loadingMenuCamera = nullptr;
  engine::Camera* splashMenuCamera = nullptr;
  engine::Camera* levelMenuCamera = nullptr;
  engine::Camera* optionMenuCamera = nullptr;
  engine::Camera* inGameMenuCamera = nullptr;
  engine::Camera* pauseMenuCamera = nullptr;
  engine::Camera* endGameMenuCamera = nullptr;
  engine::Camera* advertisementMenuCamera = nullptr;
  ICurrentMenuStateStream* currentMenuStateStream = nullptr;
};

}  // namespace Transitions::Controllers
