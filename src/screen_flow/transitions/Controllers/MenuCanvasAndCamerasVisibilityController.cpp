/*
 * Redraws the whole set of menus from each published state, with nothing remembered from the state
 * before. InitializeController subscribes, SetVisibility walks the menus and IsVisible decides for
 * each one.
 */
#include "screen_flow/transitions/Controllers/MenuCanvasAndCamerasVisibilityController.hpp"

#include "platform/rx/Rx.hpp"

namespace Transitions {

void MenuCanvasAndCamerasVisibilityController::Inject(di::Injector& in) {
  for (const MenuType menu : kMenus) in(canvases[MenuIndex(menu)], CanvasId(menu));
  for (const MenuType menu : kMenus) in(cameras[MenuIndex(menu)], CameraId(menu));
  in(currentMenuStateStream);
}

bool MenuCanvasAndCamerasVisibilityController::IsVisible(const MenuState& state, MenuType menu) {
  const bool shownAsCurrent = state.Current == menu && (state.TransitionState == TransitionState::Opening ||
                                                        state.TransitionState == TransitionState::Done);
  // A move from LevelMenu to PauseMenu shows only LevelMenu in Closing and only PauseMenu from
  // Opening on. In TryingToShowInterstitial neither test holds, so both are off.
  const bool shownAsPrevious = state.Previous == menu && state.TransitionState == TransitionState::Closing;
  return shownAsCurrent || shownAsPrevious;
}

void MenuCanvasAndCamerasVisibilityController::SetVisibility(const MenuState& state) {
  // Menus that are not visible are set too, which is what turns the old menu off.
  for (const MenuType menu : kMenus) canvases[MenuIndex(menu)]->SetEnabled(IsVisible(state, menu));
  for (const MenuType menu : kMenus) cameras[MenuIndex(menu)]->SetEnabled(IsVisible(state, menu));
}

void MenuCanvasAndCamerasVisibilityController::InitializeController() {
  Disposable.Add(rx::Observable<MenuState>(*currentMenuStateStream).Subscribe([this](const MenuState& state) {
    SetVisibility(state);
  }));
}

}  // namespace Transitions
