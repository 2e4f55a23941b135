#include "core/injection/ContainerExtensions.hpp"
#include "platform/di/Di.hpp"
#include "screen_flow/transitions/Controllers/CurrentMenuStateController.hpp"
#include "screen_flow/transitions/Models/MenuSceneNames.hpp"

#include "support/MenuStandIns.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Transitions;
using Common::Injection::ContainerExtensions;
using Dispatcher = QX::ShowHideACDispatcher;
using M = MenuType;
using T = TransitionState;

namespace {

using namespace menu_test;

class MenuStateMachine : public ::testing::Test, protected MenuFlowInputs {
 protected:
  void SetUp() override {
    for (const M menu : kMenus) container.BindInstance(Root(menu), di::Interfaces<>{}, {.id = AnimationRootId(menu)});
    BindMenuFlowInputs(container);
    ContainerExtensions::BindController<CurrentMenuStateController>(container);
    container.Start();
    controller = &container.Resolve<CurrentMenuStateController>();
    states =
        rx::Observable<MenuState>(container.Resolve<ICurrentMenuStateStream>()).Subscribe([this](const MenuState& s) {
          seen.push_back(s);
        });
    interstitialRequests = rx::Observable<rx::Unit>(container.Resolve<AdinCube::IWantToShowInterstitialStream>())
                               .Subscribe([this](rx::Unit) { ++requestsMade; });
  }
  void TearDown() override {
    states.Dispose();
    interstitialRequests.Dispose();
    container.Dispose();
  }

  Dispatcher& Root(M menu) { return roots[MenuIndex(menu)]; }
  void Shown(M menu) { Root(menu).BaseLayerShownEnterSubject.OnNext(rx::Unit{}); }
  void Hidden(M menu) { Root(menu).BaseLayerHiddenEnterSubject.OnNext(rx::Unit{}); }
  MenuState Now() const { return controller->CurrentMenuState().Value(); }

  Dispatcher roots[kMenuCount];
  di::DiContainer container;
  CurrentMenuStateController* controller = nullptr;
  std::vector<MenuState> seen;
  int requestsMade = 0;
  rx::Subscription states, interstitialRequests;
};

}  // namespace

TEST_F(MenuStateMachine, StartsOpeningTheLoadingMenuAndDropsEarlyRequests) {
  EXPECT_EQ(seen, (std::vector<MenuState>{{M::LoadingMenu, M::LoadingMenu, T::Opening, false}}));
  splash.Request(false);  // before the loading menu is shown: dropped
  EXPECT_EQ(seen.size(), 1u);
  Shown(M::LoadingMenu);
  splash.Request(true);
  EXPECT_EQ(Now(), MenuState(M::LoadingMenu, M::SplashMenu, T::Closing, true));
  option.Request(false);  // during the transition: dropped
  EXPECT_EQ(Now(), MenuState(M::LoadingMenu, M::SplashMenu, T::Closing, true));
}

TEST_F(MenuStateMachine, AWantedAndReadyInterstitialIsAskedForOnceAndEitherResultOpensTheMenu) {
  for (auto result :
       {AdinCube::AdinCubeInterstitialResultType::Error, AdinCube::AdinCubeInterstitialResultType::Completed}) {
    seen.clear();
    requestsMade = 0;
    Shown(Now().Current);
    ads.ready.SetValue(true);
    M from = Now().Current;
    level.Request(true);
    ads.results.OnNext(result);  // outside the slot: ignored
    Hidden(from);
    EXPECT_EQ(Now().TransitionState, T::TryingToShowInterstitial);
    EXPECT_EQ(requestsMade, 1);
    Shown(M::LevelMenu);  // not the time for it
    ads.results.OnNext(result);
    EXPECT_EQ(Now(), MenuState(M::LevelMenu, M::LevelMenu, T::Opening, true));
    Shown(M::LevelMenu);
    EXPECT_EQ(Now(), MenuState(M::LevelMenu, M::LevelMenu, T::Done, true));
    // Every published state differs from the one before it.
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_FALSE(seen[i] == seen[i - 1]);
  }
}

TEST_F(MenuStateMachine, NoInterstitialWhenNotWantedOrNotReady) {
  Shown(M::LoadingMenu);
  for (bool wanted : {false, true}) {
    ads.ready.SetValue(!wanted);  // wanted but not ready, or ready but not wanted
    M from = Now().Current;
    pause.Request(wanted);
    Hidden(from);
    EXPECT_EQ(Now(), MenuState(from, M::PauseMenu, T::Opening, wanted));
    Shown(M::PauseMenu);
  }
  EXPECT_EQ(requestsMade, 0);
}

TEST_F(MenuStateMachine, ExtraInterstitialRequestLeavesTheStateAlone) {
  MenuState before = Now();
  extra.subject.OnNext(rx::Unit{});
  EXPECT_EQ(requestsMade, 1);
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(MenuStateMachine, DisposingTheContainerStopsTheMachine) {
  Shown(M::LoadingMenu);
  container.DisposeHooks();
  splash.Request(false);
  EXPECT_EQ(Now(), MenuState(M::LoadingMenu, M::LoadingMenu, T::Done, false));
  EXPECT_FALSE(splash.requests.HasObservers());
}
