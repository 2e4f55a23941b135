#pragma once
// Starts the hide and show animations of one menu's animated root: the hide when the state
// machine begins closing that menu, the show when it begins opening it. The state is published
// only when it changes, so each hide and each show is triggered once. The root is the one bound
// under the menu's AnimationRootId.

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/animator/ShowHideACReceiver.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"
#include "screen_flow/transitions/Models/MenuEnums.hpp"
#include "screen_flow/transitions/Models/MenuSceneNames.hpp"
#include "screen_flow/transitions/Models/MenuState.hpp"

namespace Transitions {

template <MenuType Menu>
class MenuAnimationRootController : public Common::Injection::AbstractController {
 public:
  using Receiver = QX::ShowHideACReceiver;

  void Inject(di::Injector& in) {
    in(showHideAcReceiver, AnimationRootId(Menu));
    in(currentMenuStateStream);
  }

  void Act(const MenuState& state) {
    if (state.Previous == Menu && state.TransitionState == TransitionState::Closing) {
      showHideAcReceiver->HideSet();
      return;
    }
    if (state.Current == Menu && state.TransitionState == TransitionState::Opening) showHideAcReceiver->ShowSet();
  }

 protected:
  void InitializeController() override {
    Disposable.Add(
        rx::Observable<MenuState>(*currentMenuStateStream).Subscribe([this](const MenuState& state) { Act(state); }));
  }

 private:
  Receiver* showHideAcReceiver = nullptr;
  ICurrentMenuStateStream* currentMenuStateStream = nullptr;
};

class LoadingMenuAnimationRootController final : public MenuAnimationRootController<MenuType::LoadingMenu> {};
class SplashMenuAnimationRootController final : public MenuAnimationRootController<MenuType::SplashMenu> {};
class LevelMenuAnimationRootController final : public MenuAnimationRootController<MenuType::LevelMenu> {};
class OptionMenuAnimationRootController final : public MenuAnimationRootController<MenuType::OptionMenu> {};
class InGameMenuAnimationRootController final : public MenuAnimationRootController<MenuType::InGameMenu> {};
class PauseMenuAnimationRootController final : public MenuAnimationRootController<MenuType::PauseMenu> {};
class EndGameMenuAnimationRootController final : public MenuAnimationRootController<MenuType::EndGameMenu> {};
class AdvertisementMenuAnimationRootController final : public MenuAnimationRootController<MenuType::AdvertisementMenu> {
};

}  // namespace Transitions
