#include "screen_flow/transitions/Controllers/MenuCanvasAndCamerasVisibilityController.hpp"

#include "platform/rx/Rx.hpp"

namespace Transitions::Controllers {

void MenuCanvasAndCamerasVisibilityController::Inject(di::Injector& in) {
  in(loadingMenuCanvas, "LoadingMenu/Canvas");
  in(splashMenuCanvas, "SplashMenu/Canvas");
  in(levelMenuCanvas, "LevelMenu/Canvas");
  in(optionMenuCanvas, "OptionsMenu/Canvas");
  in(inGameMenuCanvas, "InGameMenu/Canvas");
  in(pauseMenuCanvas, "PauseMenu/Canvas");
  in(endGameMenuCanvas, "EndGameMenu/Canvas");
  in(advertisementMenuCanvas, "AdvertisementMenu/Canvas");
  in(loadingMenuCamera, "LoadingMenu/Camera");
  in(splashMenuCamera, "SplashMenu/Camera");
  in(levelMenuCamera, "LevelMenu/Camera");
  in(optionMenuCamera, "OptionsMenu/Camera");
  in(inGameMenuCamera, "InGameMenu/Camera");
  in(pauseMenuCamera, "PauseMenu/Camera");
  in(endGameMenuCamera, "EndGameMenu/Camera");
  in(advertisementMenuCamera, "AdvertisementMenu/Camera");
  in(currentMenuStateStream);
}

bool MenuCanvasAndCamerasVisibilityController::IsVisible(const MenuState& state, MenuType menu) {
  const bool shownAsCurrent = state.Current == menu && (state.TransitionState == TransitionState::Opening ||
                                                        state.TransitionState == TransitionState::Done);
  const bool shownAsPrevious = state.Previous == menu && state.TransitionState == TransitionState::Closing;
  return shownAsCurrent || shownAsPrevious;
}

void MenuCanvasAndCamerasVisibilityController::SetVisibility(const MenuState& state) {
  loadingMenuCanvas->SetEnabled(IsVisible(state, MenuType::LoadingMenu));
  splashMenuCanvas->SetEnabled(IsVisible(state, MenuType::SplashMenu));
  levelMenuCanvas->SetEnabled(IsVisible(state, MenuType::LevelMenu));
  optionMenuCanvas->SetEnabled(IsVisible(state, MenuType::OptionMenu));
  inGameMenuCanvas->SetEnabled(IsVisible(state, MenuType::InGameMenu));
  pauseMenuCanvas->SetEnabled(IsVisible(state, MenuType::PauseMenu));
  endGameMenuCanvas->SetEnabled(IsVisible(state, MenuType::EndGameMenu));
  advertisementMenuCanvas->SetEnabled(IsVisible(state, MenuType::AdvertisementMenu));
  loadingMenuCamera->SetEnabled(IsVisible(state, MenuType::LoadingMenu));
  splashMenuCamera->SetEnabled(IsVisible(state, MenuType::SplashMenu));
  levelMenuCamera->SetEnabled(IsVisible(state, MenuType::LevelMenu));
  optionMenuCamera->SetEnabled(IsVisible(state, MenuType::OptionMenu));
  inGameMenuCamera->SetEnabled(IsVisible(state, MenuType::InGameMenu));
  pauseMenuCamera->SetEnabled(IsVisible(state, MenuType::PauseMenu));
  endGameMenuCamera->SetEnabled(IsVisible(state, MenuType::EndGameMenu));
  advertisementMenuCamera->SetEnabled(IsVisible(state, MenuType::AdvertisementMenu));
}

void MenuCanvasAndCamerasVisibilityController::InitializeController() {
  Disposable.Add(rx::Observable<MenuState>(*currentMenuStateStream).Subscribe([this](const MenuState& state) {
    SetVisibility(state);
  }));
}

}  // namespace Transitions::Controllers
