// The visible side of the menu state: the eight animation roots start the hide and show
// animations, the visibility controller switches the canvases and cameras, and the transition
// installer binds them with the menu state machine so that a request plays through the animations.

#include "contracts/ads/Contracts/InterstitialContracts.hpp"
#include "core/configuration/Models/LevelDataTypes.hpp"
#include "platform/di/Di.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/UiComponents.hpp"
#include "screen_flow/ScreenFlowComponents.hpp"
#include "screen_flow/animator/ShowHideACReceiver.hpp"
#include "screen_flow/transitions/Controllers/MenuAnimationRootController.hpp"
#include "screen_flow/transitions/Controllers/MenuCanvasAndCamerasVisibilityController.hpp"
#include "screen_flow/transitions/Models/MenuSceneNames.hpp"
#include "screen_flow/transitions/Streams/MenuRequestStreams.hpp"
#include "screen_flow/transitions/TransitionInstaller.hpp"
#include "support/GameHarness.hpp"
#include "support/LambdaInstaller.hpp"

#include "support/LevelFlowStandIns.hpp"
#include "support/MenuStandIns.hpp"
#include "support/MenuStateStandIn.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace Transitions;
using Common::Injection::ContainerExtensions;
using Configuration::GameLevelConfigData;
using Configuration::GameLevelResultData;
using Configuration::GameLevelSaveData;
using QX::ShowHideACReceiver;
using M = MenuType;
using T = TransitionState;

namespace Transitions {
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of MenuState;
// a failed comparison of states, or of the vector of states below, then prints the ToString()
// text.
static void PrintTo(const MenuState& state, std::ostream* out) { *out << state.ToString(); }
}  // namespace Transitions

namespace {

using testing_support::LambdaInstaller;

using namespace menu_test;

// One object per menu: the animated root (animator, receiver, dispatcher), a canvas and a camera,
// each bound under the menu's identifier.
nlohmann::json MenuSceneDocument() {
  nlohmann::json objects = MenuObjects();
  // The buttons the level flow of the transition installer listens to.
  for (const auto& object : level_test::LevelFlowButtonObjects()) objects.push_back(object);
  return {{"name", "Menus"}, {"objects", objects}};
}

class MenuRoots : public ::testing::Test {
 protected:
  // The component types are registered before a test calls Load, so they are known when the scene
  // is built from its document.
  MenuRoots() {
    engine::RegisterEngineComponents(game.components());
    engine::RegisterUiComponents(game.components());
    ScreenFlow::RegisterComponents(game.components());
  }

  void Load(std::function<void(di::DiContainer&)> install) {
    std::vector<std::unique_ptr<di::Installer>> installers;
    installers.push_back(std::make_unique<LambdaInstaller>(std::move(install)));
    game.scenes().LoadSceneNow(MenuSceneDocument(), "menu test scene", std::move(installers));
  }

  ShowHideACReceiver& Receiver(M menu) { return game.Resolve<ShowHideACReceiver>(AnimationRootId(menu)); }

  // The menus whose canvas and camera are on ("?" when the two disagree).
  std::string Drawn() {
    // The result follows the order of kMenus and puts a space after each name, so expected strings
    // need that trailing space. A loading menu with its canvas on and its camera off gives
    // "?LoadingMenu ", which fails any comparison with "LoadingMenu ".
    std::string drawn;
    for (const M menu : kMenus) {
      const bool canvas = game.Resolve<engine::Canvas>(CanvasId(menu)).Enabled();
      const bool camera = game.Resolve<engine::Camera>(CameraId(menu)).Enabled();
      if (canvas != camera) drawn += "?";
      if (canvas || camera) drawn += std::string(MenuSceneName(menu)) + " ";
    }
    return drawn;
  }
  // The menus whose Hide and Show triggers are set.
  std::string Triggered() {
    // For one menu, hide comes before show: with both set on the pause menu the text is "hide
    // PauseMenu show PauseMenu ". An empty string means that no root has a pending trigger.
    std::string set;
    for (const M menu : kMenus) {
      if (Receiver(menu).HideGet()) set += "hide " + std::string(MenuSceneName(menu)) + " ";
      if (Receiver(menu).ShowGet()) set += "show " + std::string(MenuSceneName(menu)) + " ";
    }
    return set;
  }
  // The first test steps no frames itself, so no animator consumes the triggers between its cases.
  // Without this reset, a trigger from one case would still be reported in the next.
  void ClearTriggers() {
    for (const M menu : kMenus) {
      Receiver(menu).HideReset();
      Receiver(menu).ShowReset();
    }
  }

  testing_support::GameHarness game;
};

// One state to publish and the exact texts Triggered() and Drawn() must give after it; an empty
// text stands for no trigger or nothing drawn.
struct StateCase {
  MenuState state;
  std::string triggered;
  std::string drawn;
};

}  // namespace

TEST_F(MenuRoots, AnimationRootsAndVisibilityFollowTheMenuState) {
  MenuStateStandIn stream{MenuState(M::LoadingMenu, M::LoadingMenu, T::Opening, false)};
  Load([&](di::DiContainer& c) {
    // The controllers receive states only through this interface. No state machine is installed
    // here, so the test can publish any state it likes, including jumps that no request would
    // produce.
    c.BindInstance(stream, di::Interfaces<ICurrentMenuStateStream>{});
    ContainerExtensions::BindController<MenuCanvasAndCamerasVisibilityController>(c);
    ContainerExtensions::BindController<LoadingMenuAnimationRootController>(c);
    ContainerExtensions::BindController<SplashMenuAnimationRootController>(c);
    ContainerExtensions::BindController<LevelMenuAnimationRootController>(c);
    ContainerExtensions::BindController<OptionMenuAnimationRootController>(c);
    ContainerExtensions::BindController<InGameMenuAnimationRootController>(c);
    ContainerExtensions::BindController<PauseMenuAnimationRootController>(c);
    ContainerExtensions::BindController<EndGameMenuAnimationRootController>(c);
    ContainerExtensions::BindController<AdvertisementMenuAnimationRootController>(c);
  });
  // The start state shows the loading menu at once and draws only it.
  EXPECT_EQ(Triggered(), "show LoadingMenu ");
  EXPECT_EQ(Drawn(), "LoadingMenu ");
  // Removes the start state's show trigger; the first case below expects no trigger at all.
  ClearTriggers();

  // Closing hides and draws the previous menu, Opening shows and draws the current one, Done
  // triggers nothing and draws the current one, and TryingToShowInterstitial triggers and draws
  // nothing. From loading to splash, for example, Closing gives "hide LoadingMenu " with
  // LoadingMenu drawn, and Opening gives "show SplashMenu " with SplashMenu drawn. The rows run in
  // order on one stream, so each also checks that the controllers leave the state of the row
  // before.
  const std::vector<StateCase> cases = {
      {{M::LoadingMenu, M::LoadingMenu, T::Done, false}, "", "LoadingMenu "},
      {{M::LoadingMenu, M::SplashMenu, T::Closing, true}, "hide LoadingMenu ", "LoadingMenu "},
      {{M::LoadingMenu, M::SplashMenu, T::TryingToShowInterstitial, true}, "", ""},
      {{M::LoadingMenu, M::SplashMenu, T::Opening, true}, "show SplashMenu ", "SplashMenu "},
      {{M::LoadingMenu, M::SplashMenu, T::Done, true}, "", "SplashMenu "},
      {{M::SplashMenu, M::OptionMenu, T::Closing, false}, "hide SplashMenu ", "SplashMenu "},
      {{M::SplashMenu, M::OptionMenu, T::Opening, false}, "show OptionsMenu ", "OptionsMenu "},
      {{M::AdvertisementMenu, M::EndGameMenu, T::Closing, false}, "hide AdvertisementMenu ", "AdvertisementMenu "},
      {{M::AdvertisementMenu, M::EndGameMenu, T::TryingToShowInterstitial, false}, "", ""},
      {{M::AdvertisementMenu, M::EndGameMenu, T::Opening, false}, "show EndGameMenu ", "EndGameMenu "},
      // A full cycle of one menu hides it, then shows it again; it stays drawn.
      {{M::PauseMenu, M::PauseMenu, T::Closing, false}, "hide PauseMenu ", "PauseMenu "},
      {{M::PauseMenu, M::PauseMenu, T::Opening, false}, "show PauseMenu ", "PauseMenu "},
      {{M::PauseMenu, M::PauseMenu, T::TryingToShowInterstitial, false}, "", ""},
      {{M::InGameMenu, M::LevelMenu, T::Done, false}, "", "LevelMenu "},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.state.ToString());
    // The checks follow with no frame in between, so the controllers have to react within SetValue
    // itself.
    stream.state.SetValue(c.state);
    EXPECT_EQ(Triggered(), c.triggered);
    EXPECT_EQ(Drawn(), c.drawn);
    ClearTriggers();
  }
  // Objects stay active; only the components are switched.
  EXPECT_TRUE(game.runtime().Find("LoadingMenuCanvas")->ActiveInHierarchy());
}

TEST_F(MenuRoots, ARequestPlaysThroughTheAnimationsOfBothMenus) {
  MenuFlowInputs inputs;
  QuitSignalStandIn quit;
  level_test::LevelFlowSources levelFlowSources;
  Load([&](di::DiContainer& c) {
    levelFlowSources.Bind(c);
    inputs.BindMenuFlowInputs(c);
    c.BindInstance(quit, di::Interfaces<rx::IObservable<WantToQuitApplicationSignal>>{});
    // Here the real state machine drives the controllers, so the states come from requests and
    // animation reports instead of being set by the test.
    TransitionInstaller<GameLevelConfigData, GameLevelResultData, GameLevelSaveData>().InstallBindings(c);
  });
  std::vector<MenuState> seen;
  // The subscription is made after Load, yet the list checked at the end begins with the start
  // state, Opening of the loading menu.
  auto states = rx::Observable<MenuState>(game.Resolve<ICurrentMenuStateStream>()).Subscribe([&](const MenuState& s) {
    seen.push_back(s);
  });
  auto* loadingAnimator = game.runtime().Find("LoadingMenuRoot")->GetComponent<engine::Animator>();
  auto* splashAnimator = game.runtime().Find("SplashMenuRoot")->GetComponent<engine::Animator>();
  EXPECT_EQ(Drawn(), "LoadingMenu ");

  // Two frames are enough for the show trigger set at start to take the animator into its Show
  // state.
  game.StepFrames(2);
  EXPECT_TRUE(loadingAnimator->IsInState("Show"));
  inputs.splash.Request(false);  // the loading menu is not shown yet: dropped
  // Half a second outlasts the show animation. Its end is reported back and moves the state from
  // Opening to Done; the state is still the loading menu's own, so the early request was not kept
  // for later.
  game.AdvanceRealTime(0.5);
  EXPECT_TRUE(loadingAnimator->IsInState("Shown"));
  EXPECT_EQ(seen.back(), MenuState(M::LoadingMenu, M::LoadingMenu, T::Done, false));

  // The same request now meets a Done state and is accepted. Closing is published before any frame
  // is stepped, and the old menu stays drawn so that its hide animation can be seen.
  inputs.splash.Request(false);
  EXPECT_EQ(seen.back(), MenuState(M::LoadingMenu, M::SplashMenu, T::Closing, false));
  EXPECT_EQ(Drawn(), "LoadingMenu ");
  game.StepFrames(2);
  EXPECT_TRUE(loadingAnimator->IsInState("Hide"));
  // The wait is capped at 60 frames, and ASSERT ends the test if the loading menu never gets
  // hidden, since the checks below depend on it. By the time the wait ends, the Hidden report has
  // already moved the state on and the splash animator is in Show.
  ASSERT_TRUE(game.StepUntil([&] { return loadingAnimator->IsInState("Hidden"); }, 60));
  EXPECT_TRUE(splashAnimator->IsInState("Show"));
  // The request carried false for the interstitial, so Closing leads straight to Opening without
  // TryingToShowInterstitial.
  EXPECT_EQ(seen.back(), MenuState(M::LoadingMenu, M::SplashMenu, T::Opening, false));
  EXPECT_EQ(Drawn(), "SplashMenu ");
  game.AdvanceRealTime(0.5);
  EXPECT_TRUE(splashAnimator->IsInState("Shown"));
  // Comparing the whole list also proves that no state was published twice and that the dropped
  // request left no entry.
  EXPECT_EQ(seen, (std::vector<MenuState>{{M::LoadingMenu, M::LoadingMenu, T::Opening, false},
                                          {M::LoadingMenu, M::LoadingMenu, T::Done, false},
                                          {M::LoadingMenu, M::SplashMenu, T::Closing, false},
                                          {M::LoadingMenu, M::SplashMenu, T::Opening, false},
                                          {M::LoadingMenu, M::SplashMenu, T::Done, false}}));
  EXPECT_EQ(Drawn(), "SplashMenu ");
  // The callback writes into the local vector by reference, while the game belongs to the fixture
  // and outlives the test body, so the subscription ends here.
  states.Dispose();
}
