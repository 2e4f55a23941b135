// The shipped main scene: its eight menus, what the game's composition makes of them while the
// menu requests, the ads and the later start-up services are still to come, and how the same
// scene objects move between menus once requests and interstitials are fed in.

#include "app/GameSetup.hpp"
#include "contracts/ads/Contracts/InterstitialContracts.hpp"
#include "gameplay/GameplayRegistration.hpp"
#include "gameplay/installers/MainSceneInstaller.hpp"
#include "gameplay/installers/PendingFeaturesInstaller.hpp"
#include "platform/di/Di.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/anim/Animator.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/ScriptedClick.hpp"
#include "platform/engine/ui/Text.hpp"
#include "screen_flow/consent/Signals/GdprSignals.hpp"
#include "screen_flow/loading/Streams/ILoadingCompletedStream.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"
#include "screen_flow/transitions/Models/MenuSceneNames.hpp"
#include "screen_flow/transitions/Signals/WantToQuitApplicationSignal.hpp"
#include "screen_flow/transitions/Streams/MenuRequestStreams.hpp"
#include "support/GameHarness.hpp"
#include "support/LambdaInstaller.hpp"
#include "support/MainSceneSession.hpp"
#include "support/MenuStandIns.hpp"
#include "support/PlayerDevice.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::LambdaInstaller;

using namespace Transitions;
using M = MenuType;
using T = TransitionState;
using testing_support::GameHarness;
using testing_support::PlayerDevice;

// The menus whose canvas and camera are both on ("?" marks a menu where they disagree).
std::string Drawn(GameHarness& game) {
  std::string drawn;
  for (const M menu : kMenus) {
    const bool canvas = game.Resolve<engine::Canvas>(CanvasId(menu)).Enabled();
    const bool camera = game.Resolve<engine::Camera>(CameraId(menu)).Enabled();
    if (canvas != camera) drawn += "?";
    if (canvas || camera) drawn += std::string(MenuSceneName(menu)) + " ";
  }
  return drawn;
}

MenuState Current(GameHarness& game) { return game.Resolve<ICurrentMenuStateController>().CurrentMenuState().Value(); }

std::string Title(GameHarness& game, const std::string& menu) {
  engine::GameObject* title = game.runtime().Find(menu + "/Canvas/AnimationRoot/Title");
  return title ? title->GetComponent<engine::Text>()->GetText() : "<no title>";
}

struct LanguageCase {
  const char* language;
  const char* loadingTitle;
};

class ShippedMainScene : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(ShippedMainScene, ShowsTheLoadingMenuInThePlayersLanguageAndWaitsAtTheConsentStep) {
  PlayerDevice device;
  GameHarness game({.projectContainer = &device.project});
  device.Attach(game);
  game.runtime().application().SetLanguageOverride(GetParam().language);
  game.LoadScene(0);
  ASSERT_TRUE(game.StepUntil([&] { return game.scenes().CurrentSceneName() == "Main"; }, 5));

  EXPECT_EQ(Drawn(game), "LoadingMenu ");
  EXPECT_EQ(Current(game), MenuState(M::LoadingMenu, M::LoadingMenu, T::Opening, false));
  game.AdvanceRealTime(0.5);
  EXPECT_EQ(Current(game), MenuState(M::LoadingMenu, M::LoadingMenu, T::Done, false));

  // The show has finished: start-up loaded the texts, then asked for the consent, which this
  // build cannot give yet, so loading never completes and the loading menu stays.
  EXPECT_EQ(Title(game, "LoadingMenu"), GetParam().loadingTitle);
  int consentRequests = 0;
  int completed = 0;
  auto a =
      rx::Observable<Gdpr::WantToInitializeGdprInfo>(game.Resolve<rx::IObservable<Gdpr::WantToInitializeGdprInfo>>())
          .Subscribe([&](auto&) { ++consentRequests; });
  auto b =
      rx::Observable<rx::Unit>(game.Resolve<Loading::ILoadingCompletedStream>()).Subscribe([&](auto&) { ++completed; });
  game.StepFrames(60);
  EXPECT_EQ(consentRequests, 1);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(Drawn(game), "LoadingMenu ");
  EXPECT_EQ(Title(game, "SplashMenu"), "Velmora");
  EXPECT_GE(game.Resolve<Velmora::Scripts::Game::GameSpecificSettings>().SpecialModes.TimedMode.InitialMaxSeconds, 1)
      << "the composition root binds the authored settings";
  for (const auto& line : game.log().Texts(logging::Level::Error)) ADD_FAILURE() << line;
  for (const auto& line : game.log().Texts(logging::Level::Warning)) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedMainScene,
                         ::testing::Values(LanguageCase{"en_US", "Loading…"}, LanguageCase{"fr_FR", "Chargement…"},
                                           LanguageCase{"de_DE", "Wird geladen…"},
                                           LanguageCase{"tr_TR", "Yükleniyor…"}),
                         [](const ::testing::TestParamInfo<LanguageCase>& param) {
                           return std::string(param.param.language);
                         });

// The same scene objects with menu requests, interstitials and the quit signal fed by the test.
using menu_test::QuitSignalStandIn;

class MainSceneMenus : public ::testing::Test {
 protected:
  engine::Animator& AnimatorOf(const std::string& menu) {
    return *game.runtime().Find(menu + "/Canvas/AnimationRoot")->GetComponent<engine::Animator>();
  }

  testing_support::MainSceneSession session;
  GameHarness& game = session.game;
  menu_test::RequestStandIn<IWantToDisplaySplashMenuStream>& splash = session.splash;
  menu_test::RequestStandIn<IWantToDisplayOptionMenuStream>& option = session.option;
  menu_test::InterstitialAdsStandIn& ads = session.ads;
  QuitSignalStandIn& quit = session.quit;
};

TEST_F(MainSceneMenus, ARequestMovesThroughTheInterstitialSlotAndTheAnimationsToTheNewMenu) {
  int interstitialsAsked = 0;
  auto asked = rx::Observable<rx::Unit>(game.Resolve<AdinCube::IWantToShowInterstitialStream>()).Subscribe([&](auto&) {
    ++interstitialsAsked;
  });
  splash.Request(true);  // before the loading menu has shown: dropped
  game.AdvanceRealTime(0.5);
  ASSERT_EQ(Current(game), MenuState(M::LoadingMenu, M::LoadingMenu, T::Done, false));

  ads.ready.SetValue(true);
  splash.Request(true);
  EXPECT_EQ(Current(game), MenuState(M::LoadingMenu, M::SplashMenu, T::Closing, true));
  ASSERT_TRUE(game.StepUntil([&] { return AnimatorOf("LoadingMenu").IsInState("Hidden"); }, 60));
  game.StepFrames(1);
  EXPECT_EQ(Current(game), MenuState(M::LoadingMenu, M::SplashMenu, T::TryingToShowInterstitial, true));
  EXPECT_EQ(interstitialsAsked, 1);
  EXPECT_EQ(Drawn(game), "") << "nothing is drawn under the interstitial";
  game.StepFrames(30);
  EXPECT_EQ(Current(game).TransitionState, T::TryingToShowInterstitial) << "the slot waits for the result";

  ads.results.OnNext(AdinCube::AdinCubeInterstitialResultType::Error);
  // Leaving the slot, the previous menu is forgotten: both name the new one.
  EXPECT_EQ(Current(game), MenuState(M::SplashMenu, M::SplashMenu, T::Opening, true));
  EXPECT_EQ(Drawn(game), "SplashMenu ");
  game.AdvanceRealTime(0.5);
  EXPECT_EQ(Current(game), MenuState(M::SplashMenu, M::SplashMenu, T::Done, true));

  // The shown menu's buttons take clicks; the hidden menus' do not.
  int plays = 0;
  int resumes = 0;
  auto a = game.Resolve<engine::Button>("SplashMenu/PlayButton").OnClick().Subscribe([&](auto&) { ++plays; });
  auto b = game.Resolve<engine::Button>("PauseMenu/ResumeButton").OnClick().Subscribe([&](auto&) { ++resumes; });
  EXPECT_TRUE(engine::ClickButtonByIdentifier(game.runtime(), "SplashMenu/PlayButton"));
  game.StepFrames(1);
  EXPECT_TRUE(engine::ClickButtonByIdentifier(game.runtime(), "PauseMenu/ResumeButton"));
  game.StepFrames(1);
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(resumes, 0);

  // Without a ready interstitial the same kind of request goes straight to the new menu.
  ads.ready.SetValue(false);
  option.Request(true);
  ASSERT_TRUE(game.StepUntil([&] { return Current(game).TransitionState == T::Opening; }, 60));
  EXPECT_EQ(Current(game), MenuState(M::SplashMenu, M::OptionMenu, T::Opening, true));
  EXPECT_EQ(interstitialsAsked, 1);
  EXPECT_EQ(Drawn(game), "OptionsMenu ");
}

TEST_F(MainSceneMenus, TheQuitSignalEndsTheRunAfterItsFrame) {
  game.AdvanceRealTime(0.5);
  game.runtime().Post([&] { quit.subject.OnNext({}); });
  game.StepFrames(1);
  EXPECT_FALSE(game.runtime().QuitRequested());
  game.StepFrames(1);
  EXPECT_TRUE(game.runtime().QuitRequested());
}

}  // namespace
