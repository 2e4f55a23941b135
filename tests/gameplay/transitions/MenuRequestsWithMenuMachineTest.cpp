// The game's menu requests driving the real menu state machine: the template's transition
// installer (state machine, menu roots with their animators, back key, level flow) and the
// game's request installer in one scene with real buttons. The start-up end, the popups, the
// rate flag, the interstitial gate and the game's end are stand-ins the test drives.

#include "core/configuration/Models/LevelDataTypes.hpp"
#include "gameplay/rate_application/Controllers/RateApplicationPopupShouldBeShownController.hpp"
#include "gameplay/transitions/Installers/VelmoraTransitionInstaller.hpp"
#include "platform/di/Di.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/ui/ScriptedClick.hpp"
#include "platform/engine/ui/UiComponents.hpp"
#include "screen_flow/ScreenFlowComponents.hpp"
#include "screen_flow/loading/Streams/ILoadingCompletedStream.hpp"
#include "screen_flow/transitions/TransitionInstaller.hpp"
#include "support/AdLayerStandIns.hpp"
#include "support/ButtonCanvas.hpp"
#include "support/GameHarness.hpp"
#include "support/LambdaInstaller.hpp"
#include "support/LevelFlowStandIns.hpp"
#include "support/MenuStandIns.hpp"
#include "support/PopupStateStandIn.hpp"
#include "support/RecordingInterstitialGate.hpp"
#include "support/StreamRecorder.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Transitions {
static void PrintTo(const MenuState& state, std::ostream* out) { *out << state.ToString(); }
}  // namespace Transitions

namespace {

namespace Ad = Velmora::Scripts::Ad;
namespace RateApplication = Velmora::Scripts::RateApplication;
using Configuration::GameLevelConfigData;
using Configuration::GameLevelResultData;
using Configuration::GameLevelSaveData;
using testing_support::LambdaInstaller;
using testing_support::StreamRecorder;
using testing_support::SubjectStandIn;
using ::Transitions::MenuState;
using Velmora::Scripts::Popups::PopupType;
using M = ::Transitions::MenuType;
using T = ::Transitions::TransitionState;
using Loaded = ::Transitions::LoadedLevelData<GameLevelConfigData, GameLevelSaveData>;
using Rewarded = AdinCube::AdinCubeRewardedResult<Ad::RewardedAdSourceType>;

const std::vector<std::string> kButtons = {
    "InGameMenu/HomeButton",       "EndGameMenu/HomeButton",  "OptionsMenu/HomeButton",
    "LevelMenu/HomeButton",        "PauseMenu/HomeButton",    "SplashMenu/LevelMenuButton",
    "SplashMenu/OptionMenuButton", "SplashMenu/PlayButton",   "Splash/TimedModeButton",
    "Splash/HardCoreModeButton",   "EndGameMenu/RetryButton", "EndGameMenu/NextLevelButton",
    "PauseMenu/RetryButton",       "PauseMenu/ResumeButton",  "InGameMenu/PauseButton"};

class MenuRequestsWithMenuMachine : public ::testing::Test {
 protected:
  MenuRequestsWithMenuMachine() {
    engine::RegisterEngineComponents(game.components());
    engine::RegisterUiComponents(game.components());
    ScreenFlow::RegisterComponents(game.components());
    nlohmann::json objects = menu_test::MenuObjects();
    for (const auto& object : testing_support::ButtonCanvasObjects("MenuButtons", kButtons, -850.0f, 115.0f))
      objects.push_back(object);
    std::vector<std::unique_ptr<di::Installer>> installers;
    installers.push_back(std::make_unique<LambdaInstaller>([this](di::DiContainer& c) {
      // The level flow's sources, except the selected level: the game's own stream is used.
      c.BindInstance(level.configuration,
                     di::Interfaces<Configuration::IGameConfigurationStream<GameLevelConfigData>>{});
      c.BindInstance(level.lastCompletedLevel,
                     di::Interfaces<User::IUserLastCompletedLevelStream<GameLevelConfigData>>{});
      c.BindInstance(level.lastSave, di::Interfaces<User::ILastUserSaveDataStream<GameLevelSaveData>>{});
      c.BindInstance(level.endGameTrigger, di::Interfaces<::Transitions::IEndGameTriggerStream>{});
      c.BindInstance(level.gameService,
                     di::Interfaces<::Transitions::IGameService<GameLevelConfigData, GameLevelResultData>>{});
      c.BindInstance(menuInputs.extra, di::Interfaces<::Transitions::IWantToShowExtraInterstitialStream>{});
      c.BindInstance(
          menuInputs.ads,
          di::Interfaces<AdinCube::IIsInterstitialReadyController, AdinCube::IAdinCubeInterstitialResultStream>{});
      c.BindInstance(loadingCompleted, di::Interfaces<Loading::ILoadingCompletedStream>{});
      c.BindInstance(popups, testing_support::PopupStateStandIn<PopupType>::Contracts{});
      c.BindInstance(gate, di::Interfaces<Ad::IInterstitialAllowedService>{});
      c.BindGetter<RateApplication::RateApplicationPopupShouldBeShownController>([this]() -> auto& { return rate; });
      c.BindInstance(rewardedResults,
                     di::Interfaces<AdinCube::IAdinCubeRewardedResultStream<Ad::RewardedAdSourceType>>{});
      c.BindInstance(prepareRewarded,
                     di::Interfaces<Ad::IWantToPrepareForShowRewardedStream<Ad::RewardedAdSourceType>>{});
      ::Transitions::TransitionInstaller<GameLevelConfigData, GameLevelResultData, GameLevelSaveData>().InstallBindings(
          c);
      Velmora::Scripts::Transitions::VelmoraTransitionInstaller().InstallBindings(c);
    }));
    game.scenes().LoadSceneNow(nlohmann::json{{"name", "Menus"}, {"objects", objects}}, "menu machine test scene",
                               std::move(installers));
    states = rx::Observable<MenuState>(game.Resolve<::Transitions::ICurrentMenuStateStream>())
                 .Subscribe([this](const MenuState& s) { seen.push_back(s); });
    loads = std::make_unique<StreamRecorder<Loaded>>(
        game.Resolve<::Transitions::ILoadGameLevelStream<GameLevelConfigData, GameLevelSaveData>>());
    inGameRequests = std::make_unique<StreamRecorder<::Transitions::WantToDisplayMenuParameters>>(
        game.Resolve<::Transitions::IWantToDisplayInGameMenuStream>());
  }
  ~MenuRequestsWithMenuMachine() override { states.Dispose(); }

  MenuState Now() { return game.Resolve<::Transitions::ICurrentMenuStateController>().CurrentMenuState().Value(); }
  bool ShownFully(M menu) { return Now().Current == menu && Now().TransitionState == T::Done; }
  void WaitUntilShown(M menu) {
    ASSERT_TRUE(game.StepUntil([&] { return ShownFully(menu); }, 600)) << Now().ToString();
  }
  void Click(const std::string& id) {
    ASSERT_TRUE(engine::ClickButtonByIdentifier(game.runtime(), id)) << id;
    game.StepFrames(1);
  }

  testing_support::GameHarness game;
  level_test::LevelFlowSources level;
  menu_test::MenuFlowInputs menuInputs;
  SubjectStandIn<rx::Unit, Loading::ILoadingCompletedStream> loadingCompleted;
  testing_support::PopupStateStandIn<PopupType> popups;
  testing_support::RecordingInterstitialGate gate;
  RateApplication::RateApplicationPopupShouldBeShownController rate;
  SubjectStandIn<Rewarded, AdinCube::IAdinCubeRewardedResultStream<Ad::RewardedAdSourceType>> rewardedResults;
  SubjectStandIn<Ad::RewardedAdSourceType, Ad::IWantToPrepareForShowRewardedStream<Ad::RewardedAdSourceType>>
      prepareRewarded;

  std::vector<MenuState> seen;
  rx::Subscription states;
  std::unique_ptr<StreamRecorder<Loaded>> loads;
  std::unique_ptr<StreamRecorder<::Transitions::WantToDisplayMenuParameters>> inGameRequests;
};

}  // namespace

TEST_F(MenuRequestsWithMenuMachine, StartUpEndsOnTheSplashMenuAndTheButtonsMoveBetweenMenus) {
  WaitUntilShown(M::LoadingMenu);
  loadingCompleted.subject.OnNext(rx::Unit{});
  WaitUntilShown(M::SplashMenu);
  EXPECT_EQ(Now(), MenuState(M::LoadingMenu, M::SplashMenu, T::Done, false));

  Click("SplashMenu/OptionMenuButton");
  WaitUntilShown(M::OptionMenu);
  game.KeyPress("Escape");  // back on the options menu with no popup: the splash menu
  WaitUntilShown(M::SplashMenu);
  EXPECT_EQ(Now().Previous, M::OptionMenu);
  EXPECT_EQ(gate.questions, (std::vector<std::string>{"ad_interstitial_loading_to_splash_next_enabled",
                                                      "ad_interstitial_splash_to_options_enabled",
                                                      "ad_interstitial_options_to_splash_enabled"}));
}

// A click on Play while another transition runs: the menu machine drops the in-game request,
// but the level request the same click makes waits, and loads when the in-game menu opens
// later, after two other menu moves.
TEST_F(MenuRequestsWithMenuMachine, APlayClickDuringATransitionIsDroppedButItsLevelRequestStaysPending) {
  level.configuration.subject.OnNext(level_test::ThreeLevels());
  WaitUntilShown(M::LoadingMenu);
  loadingCompleted.subject.OnNext(rx::Unit{});
  WaitUntilShown(M::SplashMenu);

  Click("SplashMenu/OptionMenuButton");
  ASSERT_EQ(Now(), MenuState(M::SplashMenu, M::OptionMenu, T::Closing, false));
  Click("SplashMenu/PlayButton");  // the splash menu is still hiding
  EXPECT_EQ(inGameRequests->values.size(), 1u) << "the request is made";
  EXPECT_EQ(Now(), MenuState(M::SplashMenu, M::OptionMenu, T::Closing, false)) << "and dropped";
  WaitUntilShown(M::OptionMenu);
  Click("OptionsMenu/HomeButton");
  WaitUntilShown(M::SplashMenu);
  for (const MenuState& s : seen) EXPECT_NE(s.Current, M::InGameMenu) << s.ToString();
  EXPECT_TRUE(loads->values.empty()) << "the level waits for the in-game menu";

  // The in-game menu opens without a level request of its own: the pending one loads.
  rewardedResults.subject.OnNext(Rewarded{});
  ASSERT_TRUE(
      game.StepUntil([&] { return Now().Current == M::InGameMenu && Now().TransitionState == T::Opening; }, 600));
  ASSERT_EQ(loads->values.size(), 1u);
  EXPECT_EQ(loads->values[0].LevelConfiguration->Id(), "L1");
  WaitUntilShown(M::InGameMenu);
  EXPECT_EQ(loads->values.size(), 1u);
}

// The back key on the end-game menu while the rate prompt of its retry button is open: the back
// key asks for the in-game menu at once (the popup is not consulted), and the prompt, closed by
// the same press, asks again when it has closed; the menu machine is then moving and drops the
// second request, but both questions counted an attempt at the gate.
TEST_F(MenuRequestsWithMenuMachine, BackOnTheEndGameMenuWithTheRatePromptOpenMovesOnceAndAsksTheGateTwice) {
  WaitUntilShown(M::LoadingMenu);
  loadingCompleted.subject.OnNext(rx::Unit{});
  WaitUntilShown(M::SplashMenu);
  level.endGameTrigger.subject.OnNext(rx::Unit{});
  WaitUntilShown(M::EndGameMenu);
  rate.rateApplicationShouldBeShown.SetValue(true);
  Click("EndGameMenu/RetryButton");  // the prompt opens instead (the popup rules do)
  popups.Set(Popups::PopupClosingReason::NotClosedByUser, Popups::PopupTransitionState::Opened,
             PopupType::RateApplicationAfterEndGameRetry, M::EndGameMenu);
  gate.Clear();
  inGameRequests->values.clear();

  game.KeyPress("Escape");
  ASSERT_TRUE(game.StepUntil([&] { return Now().Current == M::InGameMenu; }, 5));
  EXPECT_EQ(Now(), MenuState(M::EndGameMenu, M::InGameMenu, T::Closing, true));
  popups.Set(Popups::PopupClosingReason::Back, Popups::PopupTransitionState::Closing,
             PopupType::RateApplicationAfterEndGameRetry, M::EndGameMenu);
  popups.Set(Popups::PopupClosingReason::Back, Popups::PopupTransitionState::Closed,
             PopupType::RateApplicationAfterEndGameRetry, M::EndGameMenu);
  EXPECT_EQ(inGameRequests->values.size(), 2u);
  EXPECT_EQ(Now(), MenuState(M::EndGameMenu, M::InGameMenu, T::Closing, true)) << "the second request is dropped";
  EXPECT_EQ(gate.attempts, (std::vector<std::string>{"ad_interstitial_endgame_to_splash_enabled",
                                                     "ad_interstitial_endgame_to_ingame_retry_enabled"}));
  WaitUntilShown(M::InGameMenu);
}
