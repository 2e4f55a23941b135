#pragma once
// Switches each menu's canvas and camera on while that menu is shown: the menu being closed
// during Closing, the current menu during Opening and Done, none during the interstitial slot.
// Only the components are enabled or disabled; their objects stay active.

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"
#include "screen_flow/transitions/Models/MenuSceneNames.hpp"
#include "screen_flow/transitions/Models/MenuState.hpp"

#include <array>

namespace Transitions {

class MenuCanvasAndCamerasVisibilityController : public Common::Injection::AbstractController {
 public:
  void Inject(di::Injector& in);

  void SetVisibility(const MenuState& state);

  // Whether `menu` is drawn in `state`.
  static bool IsVisible(const MenuState& state, MenuType menu);

 protected:
  void InitializeController() override;

 private:
  // Each menu's canvas and camera, by MenuIndex.
  std::array<engine::Canvas*, kMenuCount> canvases{};
  std::array<engine::Camera*, kMenuCount> cameras{};
  ICurrentMenuStateStream* currentMenuStateStream = nullptr;
};

}  // namespace Transitions
