// The start-up chain: each service's request goes out only after the previous service has
// answered, starting once the loading menu has finished showing, and loading completes once.

#include "platform/di/Di.hpp"
#include "platform/engine/Application.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"
#include "services/ads/Installers/AdinCubeRxInstaller.hpp"
#include "services/startup/Installers/PluginInitializationOrderInstaller.hpp"
#include "support/AdLayerStandIns.hpp"
#include "support/GameHarness.hpp"
#include "support/MenuStateStandIn.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Velmora::Scripts::PluginInitializationOrder;
using Controller = PluginInitializationOrderController;
using menu_test::MenuStateStandIn;
using Transitions::MenuState;
using M = Transitions::MenuType;
using T = Transitions::TransitionState;

template <typename TAnswer>
struct AnswerStandIn : rx::IObservable<TAnswer> {
  // A plain subject keeps nothing for later listeners, so an answer reaches only those subscribed
  // when it is pushed. It can be pushed again to play a service that answers twice.
  rx::Subject<TAnswer> subject;
  rx::Subscription Subscribe(rx::ObserverPtr<TAnswer> o) override { return subject.Subscribe(std::move(o)); }
};

// Type argument for the ad layer's templates; no test here asks for a reward, so a single value is
// enough.
enum class RewardSource : int32_t { Only = 0 };

// Who answers the ad step: a stand-in the test drives, or the real ad layer, whose answer
// stream ends when its container tears it down. The container disposes in binding order, so
// the ad layer bound first ends its answer while the chain still listens.
enum class AdsAnswer { StandIn, AdLayerBoundFirst, AdLayerBoundLast };

// The chain in a scene of its own, with every request it publishes recorded in order.
struct ChainScene {
  explicit ChainScene(AdsAnswer adsAnswer) {
    game.RunInstallers(std::vector<testing_support::GameHarness::Install>{[this, adsAnswer](di::DiContainer& c) {
      if (adsAnswer == AdsAnswer::AdLayerBoundFirst) BindAdLayer(c);
      c.BindInstance(menuState, di::Interfaces<Transitions::ICurrentMenuStateStream>{}, {.bindSelf = false});
      Bind(c, localization);
      Bind(c, gdpr);
      Bind(c, adjust);
      Bind(c, firebase);
      Bind(c, remoteConfig);
      Bind(c, social);
      if (adsAnswer == AdsAnswer::StandIn) Bind(c, ads);
      PluginInitializationOrderInstaller().InstallBindings(c);
      if (adsAnswer == AdsAnswer::AdLayerBoundLast) BindAdLayer(c);
    }});
    // The menu is still in its Opening state here, so the recorders below are in place before the
    // first request goes out.
    auto& chain = game.Resolve<Controller>();
    // Record the requests as they go out, in order.
    Record<Controller::WantToInitializeLocalizationInfo>(chain, "localization");
    Record<Controller::WantToInitializeGdprInfo>(chain, "gdpr");
    Record<Controller::WantToInitializeAdjustInfo>(chain, "adjust");
    Record<Controller::WantToInitializeFirebaseInfo>(chain, "firebase");
    Record<Controller::WantToInitializeFirebaseRemoteConfigInfo>(chain, "remote-config");
    Record<Controller::WantToInitializeSocialInfo>(chain, "social");
    Record<Controller::WantToInitializeAdinCubeInfo>(chain, "ads");
    // Completion goes into the same list as the requests, so its place after "ads" is checked too.
    subscriptions.push_back(
        rx::Observable<rx::Unit>(game.Resolve<Loading::ILoadingCompletedStream>()).Subscribe([this](const rx::Unit&) {
          published.push_back("completed");
        }));
  }

  // The ad layer goes before the stand-ins it holds on to.
  ~ChainScene() { game.container().Dispose(); }

  template <typename TAnswer>
  static void Bind(di::DiContainer& c, AnswerStandIn<TAnswer>& answer) {
    c.BindInstance(answer, di::Interfaces<rx::IObservable<TAnswer>>{}, {.bindSelf = false});
  }

  void BindAdLayer(di::DiContainer& c) {
    // Created only for scenes that use the real ad layer; in the others `adLayer` stays empty and
    // must not be dereferenced.
    adLayer.emplace(game.runtime());
    adLayer->Bind(c);
    AdinCube::AdinCubeRxInstaller<RewardSource>().InstallBindings(c);
  }

  template <typename TRequest>
  void Record(Controller& chain, std::string name) {
    // The controller is an observable of several request types, so the cast picks the one to
    // listen to. The name is captured by copy because the callback outlives this call.
    subscriptions.push_back(rx::Observable<TRequest>(static_cast<rx::IObservable<TRequest>&>(chain))
                                .Subscribe([this, name](const TRequest&) { published.push_back(name); }));
  }

  // Needs both menus to be LoadingMenu and the state Done; Opening, or Closing with SplashMenu,
  // starts nothing in these tests.
  void LoadingMenuShown() { menuState.state.SetValue(MenuState(M::LoadingMenu, M::LoadingMenu, T::Done, false)); }

  // Answers every step up to and including the sign-in.
  void AnswerThroughSocial(bool authenticated) {
    // Call LoadingMenuShown first. The pushes follow the chain's order, as each answer brings out
    // the request the next one replies to; afterwards the chain is waiting for the ads.
    localization.subject.OnNext({});
    gdpr.subject.OnNext({});
    adjust.subject.OnNext({});
    firebase.subject.OnNext({});
    remoteConfig.subject.OnNext({});
    social.subject.OnNext(Social::SocialInitializedInfo{authenticated});
  }

  // Starts in Opening so that the test decides when the chain begins.
  MenuStateStandIn menuState{MenuState(M::LoadingMenu, M::LoadingMenu, T::Opening, false)};
  AnswerStandIn<Controller::LocalizationInitializedInfo> localization;
  AnswerStandIn<Controller::GdprInitializedInfo> gdpr;
  AnswerStandIn<Controller::AdjustInitializedInfo> adjust;
  AnswerStandIn<Controller::FirebaseInitializedInfo> firebase;
  AnswerStandIn<Controller::FirebaseRemoteConfigInitializedInfo> remoteConfig;
  AnswerStandIn<Controller::SocialInitializedInfo> social;
  AnswerStandIn<Controller::AdinCubeInitializedInfo> ads;
  testing_support::GameHarness game;
  std::optional<testing_support::AdLayerGameSide<RewardSource>> adLayer;
  std::vector<std::string> published;
  std::vector<rx::Subscription> subscriptions;
};

// The scene is a separate base because the teardown test builds eight of them in one test, while a
// fixture is built once per test.
class StartUpChain : public ::testing::Test, public ChainScene {
 protected:
  StartUpChain() : ChainScene(AdsAnswer::StandIn) {}
};

using Steps = std::vector<std::string>;

TEST_F(StartUpChain, EachRequestWaitsForThePreviousAnswerAndLoadingCompletesOnce) {
  menuState.state.SetValue(MenuState(M::LoadingMenu, M::SplashMenu, T::Closing, false));
  EXPECT_EQ(published, Steps{}) << "nothing starts before the loading menu has finished showing";

  LoadingMenuShown();
  EXPECT_EQ(published, Steps{"localization"});
  // Going back through Opening makes the next Done a real change of state, not a repeat of the
  // same value.
  menuState.state.SetValue(MenuState(M::LoadingMenu, M::LoadingMenu, T::Opening, false));
  LoadingMenuShown();
  EXPECT_EQ(published, Steps{"localization"}) << "a second shown loading menu starts nothing";

  localization.subject.OnNext({});
  gdpr.subject.OnNext({});
  EXPECT_EQ(published, (Steps{"localization", "gdpr", "adjust"}));

  adjust.subject.OnNext({});
  firebase.subject.OnNext({});
  remoteConfig.subject.OnNext({});
  social.subject.OnNext(Social::SocialInitializedInfo{false});
  EXPECT_EQ(published.back(), "ads") << "a failed sign-in still lets start-up go on";

  ads.subject.OnNext({});
  ads.subject.OnNext({});  // the ads answer again on a consent change
  // A repeated answer from the first step must not run the chain again: the list stays at seven
  // requests and one completion.
  localization.subject.OnNext({});
  EXPECT_EQ(published,
            (Steps{"localization", "gdpr", "adjust", "firebase", "remote-config", "social", "ads", "completed"}));
}

TEST_F(StartUpChain, AServiceThatNeverAnswersStopsStartUpAtItsStep) {
  LoadingMenuShown();
  localization.subject.OnNext({});
  // The consent never answers.
  EXPECT_EQ(published, (Steps{"localization", "gdpr"}));
  // Gives a retry or a step that moves on by itself thirty frames to show up; the list must stay
  // at two entries.
  game.StepFrames(30);
  EXPECT_EQ(published, (Steps{"localization", "gdpr"}));
}

TEST_F(StartUpChain, LateSubscribersReceiveThePublishedRequestsAndCompletion) {
  LoadingMenuShown();
  AnswerThroughSocial(true);
  ads.subject.OnNext({});

  auto& chain = game.Resolve<Controller>();
  int late = 0;
  auto a = rx::Observable<rx::Unit>(game.Resolve<Loading::ILoadingCompletedStream>()).Subscribe([&](auto&) { ++late; });
  auto b = rx::Observable<Controller::WantToInitializeGdprInfo>(
               static_cast<rx::IObservable<Controller::WantToInitializeGdprInfo>&>(chain))
               .Subscribe([&](auto&) { ++late; });
  // One from the completion and one from the consent request, both delivered during Subscribe
  // although they went out earlier.
  EXPECT_EQ(late, 2);
}

TEST_F(StartUpChain, DebugBuildsLogTheTimeOfEveryStepInOrder) {
  LoadingMenuShown();
  AnswerThroughSocial(true);
  ads.subject.OnNext({});

  std::vector<std::string> timings;
  for (const std::string& line : game.log().Texts(logging::Level::Info))
    if (line.rfind("PLUGIN INITIALIZATION ORDER : It Took ", 0) == 0) timings.push_back(line);
  // Other builds must log no timings at all, and the checks below would then have nothing to
  // compare.
  if (!engine::Application::IsDebugBuild()) {
    EXPECT_TRUE(timings.empty());
    return;
  }
  const char* names[] = {"PluginsAdditions.LocalizationAdditions.Signals.LocalizationInitializedInfo",
                         "Gdpr.Signals.GdprInitializedInfo",
                         "PluginsAdditions.AdjustAdditions.Signals.AdjustInitializedInfo",
                         "PluginsAdditions.FirebaseAdditions.Signals.FirebaseInitializedInfo",
                         "PluginsAdditions.FirebaseAdditions.RemoteConfig.Signals.FirebaseRemoteConfigInitializedInfo",
                         "Social.Signals.SocialInitializedInfo",
                         "PluginsAdditions.AdinCubeAdditions.Signals.AdinCubeInitializedInfo"};
  // One line for each of the seven answers, none for the completion. This has to be an ASSERT,
  // because the loop indexes all seven entries.
  ASSERT_EQ(timings.size(), 7u);
  for (std::size_t i = 0; i < 7; ++i) {
    // The measured time differs from run to run, so only the text after the number is compared.
    EXPECT_TRUE(timings[i].ends_with(std::string("ms to initialize ") + names[i])) << timings[i];
  }
}

TEST(StartUpChainTeardown, QuittingAtAnyStepEndsQuietlyWithTheRealAdAnswer) {
  struct QuitPoint {
    const char* name;
    int answeredSteps;  // 0: the loading menu has not shown; 1..6: answered through that step
    bool adsStarted;    // the ad layer has had its keys and consent action
    Steps published;
  };
  const Steps throughAds{"localization", "gdpr", "adjust", "firebase", "remote-config", "social", "ads"};
  const std::vector<QuitPoint> quitPoints{
      {"before the loading menu has shown", 0, false, {}},
      {"while the consent is asked", 1, false, {"localization", "gdpr"}},
      {"while the ads wait for their consent action", 6, false, throughAds},
      {"after loading completed", 6, true,
       [&] {
         Steps all = throughAds;
         all.push_back("completed");
         return all;
       }()},
  };
  // Both binding orders are tried, because the order decides whether the ad answer ends while the
  // chain is still listening or after it has gone.
  for (AdsAnswer order : {AdsAnswer::AdLayerBoundFirst, AdsAnswer::AdLayerBoundLast}) {
    for (const QuitPoint& quit : quitPoints) {
      SCOPED_TRACE(std::string(quit.name) +
                   (order == AdsAnswer::AdLayerBoundFirst ? ", ad layer bound first" : ", ad layer bound last"));
      ChainScene scene(order);
      if (quit.answeredSteps > 0) scene.LoadingMenuShown();
      if (quit.answeredSteps >= 1) scene.localization.subject.OnNext({});
      // The table uses only 0, 1 and 6, so these five answers go out together.
      if (quit.answeredSteps >= 6) {
        scene.gdpr.subject.OnNext({});
        scene.adjust.subject.OnNext({});
        scene.firebase.subject.OnNext({});
        scene.remoteConfig.subject.OnNext({});
        scene.social.subject.OnNext(Social::SocialInitializedInfo{true});
      }
      // Both keys arrive at every quit point, so the consent action alone separates the last two
      // rows: without it the list ends at "ads", with it "completed" follows.
      scene.adLayer->androidKey.subject.OnNext("android-key");
      scene.adLayer->iosKey.subject.OnNext("ios-key");
      if (quit.adsStarted) scene.adLayer->consent.subject.OnNext(AdinCube::AdinCubeConsentAction::Accept);
      EXPECT_EQ(scene.published, quit.published);

      // Dropping earlier lines leaves only what the teardown itself logs for the error check.
      scene.game.log().Clear();
      // The scene's destructor disposes the container again, so a second Dispose has to be
      // harmless.
      EXPECT_NO_THROW(scene.game.container().Dispose());
      EXPECT_EQ(scene.game.log().Texts(logging::Level::Error), std::vector<std::string>{});
    }
  }
}

}  // namespace
