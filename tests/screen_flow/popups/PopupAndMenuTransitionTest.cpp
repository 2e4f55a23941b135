// The popup machine beside the real menu state machine and the eight menu roots: a menu request
// accepted while a popup is fully shown closes it in the same step, a popup still opening
// finishes opening over the new menu, and each popup remembers the menu it was opened from.

#include "platform/di/Di.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/anim/Animator.hpp"
#include "platform/engine/ui/UiComponents.hpp"
#include "screen_flow/ScreenFlowComponents.hpp"
#include "screen_flow/popups/Controllers/IPopupController.hpp"
#include "screen_flow/popups/Installers/PopupInstaller.hpp"
#include "screen_flow/transitions/Controllers/CurrentMenuStateController.hpp"
#include "screen_flow/transitions/Controllers/MenuAnimationRootController.hpp"
#include "support/GameHarness.hpp"
#include "support/LambdaInstaller.hpp"
#include "support/MenuStandIns.hpp"

#include "screen_flow/popups/PopupStandIns.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Popups;
using namespace popup_test;
using namespace menu_test;
using namespace Transitions;
using Common::Injection::ContainerExtensions;
using M = MenuType;
using MT = TransitionState;
using R = PopupClosingReason;
using S = PopupTransitionState;
using P = TestPopup;

namespace {

nlohmann::json SceneDocument() {
  nlohmann::json objects = nlohmann::json::array();
  for (const MenuType menu : kMenus) objects.push_back(menu_test::MenuRootObject(menu));
  objects.push_back(PopupRootObject());
  return {{"name", "Menus and popups"}, {"objects", objects}};
}

// The inputs are a base class and game is the last member, so the harness with its container is
// destroyed first, while the request sources its controllers were bound to still exist.
class PopupsOverMenus : public ::testing::Test, protected menu_test::MenuFlowInputs {
 protected:
  PopupsOverMenus() {
    engine::RegisterEngineComponents(game.components());
    engine::RegisterUiComponents(game.components());
    ScreenFlow::RegisterComponents(game.components());
    std::vector<std::unique_ptr<di::Installer>> installers;
    // Everything is bound in one container: the request sources, the menu root controllers, the
    // menu state controller and finally the popup installer. That shared container is what lets
    // the popup machine follow the real menu state.
    installers.push_back(std::make_unique<testing_support::LambdaInstaller>([this](di::DiContainer& c) {
      BindMenuFlowInputs(c);
      c.BindInstance(shows, di::Interfaces<rx::IObservable<WantToShowPopup<P>>>{});
      c.BindInstance(hides, di::Interfaces<rx::IObservable<WantToHidePopup>>{});
      ContainerExtensions::BindController<LoadingMenuAnimationRootController>(c);
      ContainerExtensions::BindController<SplashMenuAnimationRootController>(c);
      ContainerExtensions::BindController<LevelMenuAnimationRootController>(c);
      ContainerExtensions::BindController<OptionMenuAnimationRootController>(c);
      ContainerExtensions::BindController<InGameMenuAnimationRootController>(c);
      ContainerExtensions::BindController<PauseMenuAnimationRootController>(c);
      ContainerExtensions::BindController<EndGameMenuAnimationRootController>(c);
      ContainerExtensions::BindController<AdvertisementMenuAnimationRootController>(c);
      ContainerExtensions::BindController<CurrentMenuStateController>(c);
      PopupInstaller<P>().InstallBindings(c);
    }));
    // The installers travel with the scene load, and the component types must already be
    // registered by then, because the document refers to them by name.
    game.scenes().LoadSceneNow(SceneDocument(), "popup and menu test scene", std::move(installers));
  }

  // Resolved and read anew on each call, so the predicates given to StepUntil see the state as it
  // is after each step.
  const MenuState& Menu() { return game.Resolve<ICurrentMenuStateController>().CurrentMenuState().Value(); }
  const State& Popup() { return game.Resolve<IPopupController<P>>().CurrentPopupState().Value(); }
  // Both conditions are needed. Right after a request Current still names the old menu while it is
  // closing, and Done alone would also be true for the menu being left.
  bool MenuDone(M menu) {
    return game.StepUntil([&] { return Menu().Current == menu && Menu().TransitionState == MT::Done; }, 120);
  }
  bool PopupReaches(S transition) {
    return game.StepUntil([&] { return Popup().TransitionState == transition; }, 120);
  }

  ShowRequestsStandIn shows;
  HideRequestsStandIn hides;
  testing_support::GameHarness game;
};

}  // namespace

TEST_F(PopupsOverMenus, AMenuRequestClosesAFullyShownPopupInTheSameStep) {
  // The loading menu settles without any request; only then is the splash menu asked for.
  ASSERT_TRUE(MenuDone(M::LoadingMenu));
  splash.Request(false);
  ASSERT_TRUE(MenuDone(M::SplashMenu));
  shows.Request(P::Quit);
  ASSERT_TRUE(PopupReaches(S::Opened));
  EXPECT_EQ(Popup(), State(R::NotClosedByUser, S::Opened, M::SplashMenu, P::Quit));

  // No frame runs between this request and the two checks below, so both the menu and the popup
  // must turn to Closing inside the request itself.
  option.Request(false);
  EXPECT_EQ(Menu(), MenuState(M::SplashMenu, M::OptionMenu, MT::Closing, false));
  // The reason stays NotClosedByUser because the menu change closed the popup, not a hide request.
  EXPECT_EQ(Popup(), State(R::NotClosedByUser, S::Closing, M::SplashMenu, P::Quit));
  ASSERT_TRUE(PopupReaches(S::Closed));
  EXPECT_EQ(Popup(), State(R::NotClosedByUser, S::Closed, M::SplashMenu, P::Quit));
  auto* popupAnimator = game.runtime().Find("PopupRoot")->GetComponent<engine::Animator>();
  EXPECT_TRUE(popupAnimator->IsInState("Hidden"));
  ASSERT_TRUE(MenuDone(M::OptionMenu));
  // The popup stays closed once the new menu has settled; it does not come back over OptionMenu.
  EXPECT_EQ(Popup().TransitionState, S::Closed);
}

TEST_F(PopupsOverMenus, APopupStillOpeningFinishesOverTheNewMenu) {
  ASSERT_TRUE(MenuDone(M::LoadingMenu));
  splash.Request(false);
  ASSERT_TRUE(MenuDone(M::SplashMenu));

  // Both requests come without a frame between them, so the popup is still Opening when the menu
  // starts to leave. The menu change does not turn it to Closing, unlike the fully shown popup in
  // the test above.
  shows.Request(P::Rate);
  level.Request(false);
  EXPECT_EQ(Menu().TransitionState, MT::Closing);
  EXPECT_EQ(Popup(), State(R::NotClosedByUser, S::Opening, M::SplashMenu, P::Rate));
  ASSERT_TRUE(MenuDone(M::LevelMenu));
  ASSERT_TRUE(PopupReaches(S::Opened));
  // The origin is fixed when the popup is requested: it still reads SplashMenu although LevelMenu
  // is current by now.
  EXPECT_EQ(Popup(), State(R::NotClosedByUser, S::Opened, M::SplashMenu, P::Rate));
  EXPECT_TRUE(game.runtime().Find("PopupRoot")->GetComponent<engine::Animator>()->IsInState("Shown"));

  // Opened during the next transition, a popup comes from the menu becoming current.
  hides.Request(R::Close);
  ASSERT_TRUE(PopupReaches(S::Closed));
  pause.Request(false);
  shows.Request(P::Tutorial);
  // No frame has run since the pause request, so the way out of LevelMenu has only just begun, yet
  // the recorded origin is already PauseMenu. The reason starts over as NotClosedByUser, although
  // the previous popup was hidden with Close.
  EXPECT_EQ(Popup(), State(R::NotClosedByUser, S::Opening, M::PauseMenu, P::Tutorial));
}
