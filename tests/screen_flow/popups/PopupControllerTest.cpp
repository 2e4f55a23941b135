// The popup machine driven through its request streams, the menu state and the popup layer's
// animated root (the real show/hide animator): which requests and animator reports each state
// takes, the warnings of debug builds, the origin menu, a menu transition closing an open popup,
// follow-up popups opened from inside the publication of a closed state, and the text form.

#include "platform/di/Di.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/anim/Animator.hpp"
#include "platform/engine/ui/UiComponents.hpp"
#include "screen_flow/ScreenFlowComponents.hpp"
#include "screen_flow/animator/ShowHideACDispatcher.hpp"
#include "screen_flow/animator/ShowHideACReceiver.hpp"
#include "screen_flow/popups/Controllers/IPopupController.hpp"
#include "screen_flow/popups/Controllers/PopupController.hpp"
#include "screen_flow/popups/Installers/PopupInstaller.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"
#include "support/GameHarness.hpp"
#include "support/LambdaInstaller.hpp"
#include "support/MenuStateStandIn.hpp"

#include "screen_flow/popups/PopupStandIns.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

using namespace Popups;
using namespace popup_test;
using menu_test::MenuStateStandIn;
using Transitions::MenuState;
using M = Transitions::MenuType;
using MT = Transitions::TransitionState;
using R = PopupClosingReason;
using S = PopupTransitionState;
using P = TestPopup;
using QX::ShowHideACDispatcher;
using QX::ShowHideACReceiver;

namespace {

constexpr const char* kHideWarning = "Danger ! Trying to hide Popup while it is not opened !";
constexpr const char* kShownWarning = "Danger ! Animator in Shown State while popup was not in Opening state !";
constexpr const char* kHiddenWarning = "Danger ! Animator in hidden state while Popup was not in closing state !";
constexpr const char* kMenuTransitionWarning = "Danger ! Trying to open Popup while in menu transition !";

constexpr State kStart(R::NotClosedByUser, S::Closed, M::LoadingMenu, P{});

// How far a popup has gone before the case's event.
enum class Stage { Start, Opening, Opened, Closing, ClosedAgain };

std::string StageName(Stage stage) {
  switch (stage) {
    case Stage::Start:
      return "start";
    case Stage::Opening:
      return "opening";
    case Stage::Opened:
      return "opened";
    case Stage::Closing:
      return "closing";
    case Stage::ClosedAgain:
      return "closed again";
  }
  return "?";
}

// One scene holding the popup layer's animated root, with the popup machine bound to request
// and menu-state stand-ins.
class PopupWorld {
 public:
  PopupWorld() {
    engine::RegisterEngineComponents(game.components());
    engine::RegisterUiComponents(game.components());
    ScreenFlow::RegisterComponents(game.components());
    Load();
  }
  ~PopupWorld() {
    for (auto& s : subscriptions) s.Dispose();
  }
  PopupWorld(const PopupWorld&) = delete;
  PopupWorld& operator=(const PopupWorld&) = delete;

  void Load() {
    std::vector<std::unique_ptr<di::Installer>> installers;
    installers.push_back(std::make_unique<testing_support::LambdaInstaller>([this](di::DiContainer& c) {
      c.BindInstance(shows, di::Interfaces<rx::IObservable<WantToShowPopup<P>>>{});
      c.BindInstance(hides, di::Interfaces<rx::IObservable<WantToHidePopup>>{});
      c.BindInstance(menu, di::Interfaces<Transitions::ICurrentMenuStateController>{});
      PopupInstaller<P>().InstallBindings(c);
    }));
    nlohmann::json scene = {{"name", "Popups"}, {"objects", {PopupRootObject()}}};
    game.scenes().LoadSceneNow(scene, "popup test scene", std::move(installers));
    animator = game.runtime().Find("PopupRoot")->GetComponent<engine::Animator>();
  }

  IPopupController<P>& Machine() { return game.Resolve<IPopupController<P>>(); }
  const State& Now() { return Machine().CurrentPopupState().Value(); }
  ShowHideACReceiver& Receiver() { return game.Resolve<ShowHideACReceiver>("Popup/AnimationRoot"); }
  ShowHideACDispatcher& Dispatcher() { return game.Resolve<ShowHideACDispatcher>("Popup/AnimationRoot"); }

  // Every state published from now on.
  std::vector<State>& Record() {
    subscriptions.push_back(
        rx::Observable<State>(game.Resolve<rx::IObservable<State>>()).Subscribe([this](const State& s) {
          published.push_back(s);
        }));
    return published;
  }

  bool WaitFor(S transition) {
    return game.StepUntil([&] { return Now().TransitionState == transition; }, 120);
  }

  // Opens Quit from the splash menu and lets it go as far as `stage` (closing with Accept).
  void Reach(Stage stage) {
    if (stage == Stage::Start) return;
    shows.Request(P::Quit);
    if (stage == Stage::Opening) return;
    ASSERT_TRUE(WaitFor(S::Opened));
    if (stage == Stage::Opened) return;
    hides.Request(R::Accept);
    if (stage == Stage::Closing) return;
    ASSERT_TRUE(WaitFor(S::Closed));
  }

  // The warnings a debug build writes: `expected` there, none in other builds.
  static std::vector<std::string> Warned(const std::vector<std::string>& expected) {
    return engine::Application::IsDebugBuild() ? expected : std::vector<std::string>{};
  }
  std::vector<std::string> Warnings() { return game.log().Texts(logging::Level::Warning); }

  ShowRequestsStandIn shows;
  HideRequestsStandIn hides;
  MenuStateStandIn menu{MenuState(M::LoadingMenu, M::SplashMenu, MT::Done, false)};
  testing_support::GameHarness game;
  engine::Animator* animator = nullptr;
  std::vector<State> published;
  std::vector<rx::Subscription> subscriptions;
};

class PopupMachine : public ::testing::Test, public PopupWorld {};

}  // namespace

TEST_F(PopupMachine, StartsClosedWithNoPopupFromTheLoadingMenu) {
  EXPECT_EQ(Now(), kStart);
  // The observable form hands over the current state at once.
  EXPECT_EQ(Record(), std::vector<State>{kStart});
  // Nothing is open, so nothing can close.
  hides.Request(R::Close);
  game.StepFrames(3);
  EXPECT_EQ(published, std::vector<State>{kStart});
  EXPECT_EQ(Warnings(), Warned({kHideWarning}));
  EXPECT_TRUE(animator->IsInState("HiddenStart"));
}

TEST_F(PopupMachine, ShowAndHidePlayThroughTheAnimatorAndEachCloseKeepsItsReason) {
  const std::vector<R> reasons = {R::Accept, R::Decline,     R::Close,        R::Next,
                                  R::Back,   R::AcceptError, R::DeclineError, R::NotClosedByUser};
  Record();
  // Each reader of Opening or Closing finds the animation already asked for.
  std::vector<std::string> triggersAtPublication;
  subscriptions.push_back(rx::Observable<State>(Machine().CurrentPopupState()).Subscribe([&](const State& s) {
    if (s.TransitionState == S::Opening && Receiver().ShowGet()) triggersAtPublication.push_back("show");
    if (s.TransitionState == S::Closing && Receiver().HideGet()) triggersAtPublication.push_back("hide");
  }));

  std::vector<State> expected = {kStart};
  for (R reason : reasons) {
    SCOPED_TRACE(Common::EnumName(reason));
    shows.Request(P::Tutorial);
    EXPECT_EQ(Now(), State(R::NotClosedByUser, S::Opening, M::SplashMenu, P::Tutorial));
    // No time-out: the popup stays Opening until the show animation (0.25 s) has ended.
    game.AdvanceRealTime(0.15);
    EXPECT_EQ(Now().TransitionState, S::Opening);
    EXPECT_TRUE(animator->IsInState("Show"));
    ASSERT_TRUE(WaitFor(S::Opened));
    EXPECT_TRUE(animator->IsInState("Shown"));

    hides.Request(reason);
    EXPECT_EQ(Now(), State(reason, S::Closing, M::SplashMenu, P::Tutorial));
    game.AdvanceRealTime(0.15);
    EXPECT_EQ(Now().TransitionState, S::Closing);
    ASSERT_TRUE(WaitFor(S::Closed));
    EXPECT_TRUE(animator->IsInState("Hidden"));
    // The closed state still says which popup closed, from where and why.
    EXPECT_EQ(Now(), State(reason, S::Closed, M::SplashMenu, P::Tutorial));

    expected.insert(expected.end(), {State(R::NotClosedByUser, S::Opening, M::SplashMenu, P::Tutorial),
                                     State(R::NotClosedByUser, S::Opened, M::SplashMenu, P::Tutorial),
                                     State(reason, S::Closing, M::SplashMenu, P::Tutorial),
                                     State(reason, S::Closed, M::SplashMenu, P::Tutorial)});
  }
  EXPECT_EQ(published, expected);
  EXPECT_EQ(triggersAtPublication.size(), 2 * reasons.size());
  EXPECT_EQ(Warnings(), std::vector<std::string>{});
}

namespace {

enum class Event { ShowRate, HideDecline, RootShown, RootHidden };

std::string EventName(Event event) {
  switch (event) {
    case Event::ShowRate:
      return "show request";
    case Event::HideDecline:
      return "hide request";
    case Event::RootShown:
      return "root entered Shown";
    case Event::RootHidden:
      return "root entered Hidden";
  }
  return "?";
}

struct StageCase {
  Stage stage;
  Event event;
  State after;
  const char* warning;  // empty: none
};

constexpr State kQuitOpening(R::NotClosedByUser, S::Opening, M::SplashMenu, P::Quit);
constexpr State kQuitOpened(R::NotClosedByUser, S::Opened, M::SplashMenu, P::Quit);
constexpr State kQuitClosing(R::Accept, S::Closing, M::SplashMenu, P::Quit);
constexpr State kQuitClosed(R::Accept, S::Closed, M::SplashMenu, P::Quit);
constexpr State kRateOpening(R::NotClosedByUser, S::Opening, M::SplashMenu, P::Rate);

constexpr std::array<StageCase, 20> kStageCases = {{
    {Stage::Start, Event::ShowRate, kRateOpening, ""},
    {Stage::Start, Event::HideDecline, kStart, kHideWarning},
    {Stage::Start, Event::RootShown, kStart, kShownWarning},
    {Stage::Start, Event::RootHidden, kStart, kHiddenWarning},
    // A second request while the first opens is lost, without a word.
    {Stage::Opening, Event::ShowRate, kQuitOpening, ""},
    {Stage::Opening, Event::HideDecline, kQuitOpening, kHideWarning},
    {Stage::Opening, Event::RootShown, kQuitOpened, ""},
    {Stage::Opening, Event::RootHidden, kQuitOpening, kHiddenWarning},
    {Stage::Opened, Event::ShowRate, kQuitOpened, ""},
    {Stage::Opened, Event::HideDecline, State(R::Decline, S::Closing, M::SplashMenu, P::Quit), ""},
    {Stage::Opened, Event::RootShown, kQuitOpened, kShownWarning},
    {Stage::Opened, Event::RootHidden, kQuitOpened, kHiddenWarning},
    {Stage::Closing, Event::ShowRate, kQuitClosing, ""},
    {Stage::Closing, Event::HideDecline, kQuitClosing, kHideWarning},
    {Stage::Closing, Event::RootShown, kQuitClosing, kShownWarning},
    {Stage::Closing, Event::RootHidden, kQuitClosed, ""},
    {Stage::ClosedAgain, Event::ShowRate, kRateOpening, ""},
    {Stage::ClosedAgain, Event::HideDecline, kQuitClosed, kHideWarning},
    {Stage::ClosedAgain, Event::RootShown, kQuitClosed, kShownWarning},
    {Stage::ClosedAgain, Event::RootHidden, kQuitClosed, kHiddenWarning},
}};

class PopupMachineInStage : public PopupMachine, public ::testing::WithParamInterface<StageCase> {};

}  // namespace

TEST_P(PopupMachineInStage, TakesOnlyTheRequestsAndReportsThatFitTheState) {
  const StageCase& c = GetParam();
  Reach(c.stage);
  const State before = Now();
  game.log().Clear();
  Record();
  switch (c.event) {
    case Event::ShowRate:
      shows.Request(P::Rate);
      break;
    case Event::HideDecline:
      hides.Request(R::Decline);
      break;
    case Event::RootShown:
      Dispatcher().BaseLayerShownEnterSubject.OnNext(rx::Unit{});
      break;
    case Event::RootHidden:
      Dispatcher().BaseLayerHiddenEnterSubject.OnNext(rx::Unit{});
      break;
  }
  EXPECT_EQ(Now(), c.after);
  // A dropped event publishes nothing; a taken one publishes once.
  const std::vector<State> expected =
      c.after == before ? std::vector<State>{before} : std::vector<State>{before, c.after};
  EXPECT_EQ(published, expected);
  EXPECT_EQ(Warnings(), Warned(*c.warning == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.warning}));
}

INSTANTIATE_TEST_SUITE_P(Cases, PopupMachineInStage, ::testing::ValuesIn(kStageCases),
                         [](const ::testing::TestParamInfo<StageCase>& param) {
                           std::string name = StageName(param.param.stage) + " " + EventName(param.param.event);
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST_F(PopupMachine, APopupOpensFromTheMenuBecomingCurrentEvenDuringAMenuTransition) {
  struct Case {
    MenuState menuState;
    bool warned;
  };
  const std::vector<Case> cases = {
      {{M::LoadingMenu, M::SplashMenu, MT::Done, false}, false},
      {{M::SplashMenu, M::InGameMenu, MT::Done, false}, false},
      {{M::InGameMenu, M::PauseMenu, MT::Closing, false}, true},
      {{M::InGameMenu, M::EndGameMenu, MT::TryingToShowInterstitial, true}, true},
      {{M::EndGameMenu, M::LevelMenu, MT::Opening, false}, true},
      {{M::OptionMenu, M::OptionMenu, MT::Closing, false}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menuState.ToString());
    menu.state.SetValue(c.menuState);
    game.log().Clear();
    shows.Request(P::Rate);
    EXPECT_EQ(Now(), State(R::NotClosedByUser, S::Opening, c.menuState.Current, P::Rate));
    EXPECT_EQ(Warnings(),
              Warned(c.warned ? std::vector<std::string>{kMenuTransitionWarning} : std::vector<std::string>{}));
    // The menu moving on afterwards does not change where the popup came from.
    menu.Set(c.menuState.Current, M::AdvertisementMenu, MT::Opening);
    ASSERT_TRUE(WaitFor(S::Opened));
    menu.Set(c.menuState.Current, M::AdvertisementMenu, MT::Done);
    hides.Request(R::Close);
    ASSERT_TRUE(WaitFor(S::Closed));
    EXPECT_EQ(Now(), State(R::Close, S::Closed, c.menuState.Current, P::Rate));
  }
}

TEST_F(PopupMachine, AMenuTransitionThatBeginsClosesOnlyAFullyShownPopup) {
  struct Case {
    Stage stage;
    MT menuTransition;
    State after;
  };
  const std::vector<Case> cases = {
      {Stage::Opened, MT::Closing, State(R::NotClosedByUser, S::Closing, M::SplashMenu, P::Quit)},
      {Stage::Opened, MT::Opening, kQuitOpened},
      {Stage::Opened, MT::TryingToShowInterstitial, kQuitOpened},
      {Stage::Opened, MT::Done, kQuitOpened},
      // Still opening: it finishes opening over the new menu.
      {Stage::Opening, MT::Closing, kQuitOpening},
      {Stage::Closing, MT::Closing, kQuitClosing},
      {Stage::ClosedAgain, MT::Closing, kQuitClosed},
      {Stage::Start, MT::Closing, kStart},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StageName(c.stage) + ", menu " + Common::EnumName(c.menuTransition));
    PopupWorld world;
    world.Reach(c.stage);
    world.Receiver().HideReset();
    world.game.log().Clear();
    const State before = world.Now();
    // The popup closes in the same call in which the menu state changes.
    world.menu.Set(M::SplashMenu, M::LevelMenu, c.menuTransition);
    EXPECT_EQ(world.Now(), c.after);
    EXPECT_EQ(world.Receiver().HideGet(), c.after.TransitionState == S::Closing && before != c.after);
    // The menu closes the popup itself: it is no hide request that could be refused.
    EXPECT_EQ(world.Warnings(), std::vector<std::string>{});
    if (before != c.after) {
      ASSERT_TRUE(world.WaitFor(S::Closed));
      EXPECT_EQ(world.Now(), State(R::NotClosedByUser, S::Closed, M::SplashMenu, P::Quit));
    } else if (c.stage == Stage::Opening) {
      world.menu.Set(M::SplashMenu, M::LevelMenu, MT::Opening);
      ASSERT_TRUE(world.WaitFor(S::Opened));
      EXPECT_EQ(world.Now(), kQuitOpened);
    }
  }
}

TEST_F(PopupMachine, AFollowUpOpensInsideThePublicationOfTheClosedState) {
  // The first reader asks for the tutorial when the quit popup has closed with Next.
  subscriptions.push_back(rx::Observable<State>(Machine().CurrentPopupState()).Subscribe([this](const State& s) {
    if (s.TransitionState == S::Closed && s.CustomInfo == P::Quit && s.ClosingReason == R::Next)
      shows.Request(P::Tutorial);
  }));
  // A later reader sees the follow-up's Opening before the Closed that caused it; the present
  // state is what Value() gives.
  struct Seen {
    State published;
    State present;
  };
  std::vector<Seen> seen;
  subscriptions.push_back(rx::Observable<State>(Machine().CurrentPopupState()).Subscribe([&](const State& s) {
    seen.push_back({s, Now()});
  }));
  Reach(Stage::Opened);
  hides.Request(R::Next);
  ASSERT_TRUE(game.StepUntil([&] { return animator->IsInState("Hidden"); }, 120));

  const State tutorialOpening(R::NotClosedByUser, S::Opening, M::SplashMenu, P::Tutorial);
  const State quitClosed(R::Next, S::Closed, M::SplashMenu, P::Quit);
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[seen.size() - 2].published, tutorialOpening);
  EXPECT_EQ(seen[seen.size() - 1].published, quitClosed);
  EXPECT_EQ(seen[seen.size() - 1].present, tutorialOpening);
  // No frame passes with the layer closed: the tutorial is opening already and plays its show.
  EXPECT_EQ(Now(), tutorialOpening);
  ASSERT_TRUE(WaitFor(S::Opened));
  EXPECT_EQ(Now(), State(R::NotClosedByUser, S::Opened, M::SplashMenu, P::Tutorial));
  EXPECT_EQ(Warnings(), std::vector<std::string>{});
}

TEST_F(PopupMachine, IsBoundUnderItsContractsAsOneInstanceAndLetsGoAtTeardown) {
  auto& controller = game.Resolve<PopupController<P>>();
  EXPECT_EQ(&game.Resolve<IPopupController<P>>(), static_cast<IPopupController<P>*>(&controller));
  EXPECT_EQ(&game.Resolve<rx::IObservable<State>>(), static_cast<rx::IObservable<State>*>(&controller));
  EXPECT_TRUE(shows.subject.HasObservers());
  EXPECT_TRUE(hides.subject.HasObservers());
  EXPECT_TRUE(menu.state.HasObservers());

  for (auto& s : subscriptions) s.Dispose();
  subscriptions.clear();
  game.scenes().UnloadNow();
  EXPECT_FALSE(shows.subject.HasObservers());
  EXPECT_FALSE(hides.subject.HasObservers());
  EXPECT_FALSE(menu.state.HasObservers());
  // Requests after teardown reach nothing.
  shows.Request(P::Quit);
  hides.Request(R::Back);
  menu.Set(M::SplashMenu, M::LevelMenu, MT::Closing);
}

TEST(PopupStateText, NamesTheOriginTypeTransitionAndReason) {
  struct Case {
    State state;
    std::string text;
  };
  const std::vector<Case> cases = {
      {kStart, "From LoadingMenu, custom info 0, transition state Closed, closing reason NotClosedByUser"},
      {State(R::AcceptError, S::Closing, M::InGameMenu, P::Rate),
       "From InGameMenu, custom info Rate, transition state Closing, closing reason AcceptError"},
      {State(R::DeclineError, S::Opened, M::OptionMenu, P::Tutorial),
       "From OptionMenu, custom info Tutorial, transition state Opened, closing reason DeclineError"},
      // A stored or cast value outside the enumerations prints as its number.
      {State(static_cast<R>(3), static_cast<S>(1), M::AdvertisementMenu, static_cast<P>(6)),
       "From AdvertisementMenu, custom info 6, transition state 1, closing reason 3"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.state.ToString(), c.text);
  // Equality is field by field.
  const State base(R::Back, S::Closed, M::PauseMenu, P::Quit);
  EXPECT_EQ(base, State(R::Back, S::Closed, M::PauseMenu, P::Quit));
  EXPECT_NE(base, State(R::Close, S::Closed, M::PauseMenu, P::Quit));
  EXPECT_NE(base, State(R::Back, S::Closing, M::PauseMenu, P::Quit));
  EXPECT_NE(base, State(R::Back, S::Closed, M::EndGameMenu, P::Quit));
  EXPECT_NE(base, State(R::Back, S::Closed, M::PauseMenu, P::Rate));
}
