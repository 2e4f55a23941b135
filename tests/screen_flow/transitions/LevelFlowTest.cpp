// The level flow: which level the buttons ask for, when a requested level starts (only once the
// in-game menu begins to open, and only the newest request), and how each end of a game becomes
// a result. The real streams run in a scene with real buttons; the menu state, the save, the
// configuration and the game are stand-ins driven by the test.

#include "core/configuration/Models/LevelConfiguration.hpp"
#include "core/injection/ContainerExtensions.hpp"
#include "platform/di/Di.hpp"
#include "platform/engine/ui/ScriptedClick.hpp"
#include "platform/engine/ui/UiComponents.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"
#include "screen_flow/transitions/Models/EndGameStatusHelper.hpp"
#include "screen_flow/transitions/Streams/CurrentLevelStream.hpp"
#include "screen_flow/transitions/Streams/GameCompletedStream.hpp"
#include "screen_flow/transitions/Streams/LoadGameLevelStream.hpp"
#include "screen_flow/transitions/Streams/WantToBackStream.hpp"
#include "screen_flow/transitions/Streams/WantToGoToInGameFromSplashMenuStream.hpp"
#include "screen_flow/transitions/Streams/WantToPlayNextLevelStream.hpp"
#include "screen_flow/transitions/Streams/WantToResumeInGameStream.hpp"
#include "screen_flow/transitions/Streams/WantToRetryCurrentLevelStream.hpp"
#include "screen_flow/transitions/Streams/WantToRetryLastCompletedLevelStream.hpp"
#include "support/GameHarness.hpp"
#include "support/LambdaInstaller.hpp"
#include "support/LevelFlowStandIns.hpp"
#include "support/MenuStateStandIn.hpp"
#include "support/StreamRecorder.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Transitions;
using namespace level_test;
using Common::Injection::ContainerExtensions;
using M = MenuType;
using T = TransitionState;
using Loaded = LoadedLevelData<GameLevelConfigData, GameLevelSaveData>;

namespace {

using menu_test::MenuStateStandIn;
using testing_support::LambdaInstaller;
using testing_support::StreamRecorder;

struct BackStandIn : IWantToBackStream {
  rx::Subject<rx::Unit> subject;
  rx::Subscription Subscribe(rx::ObserverPtr<rx::Unit> o) override { return subject.Subscribe(std::move(o)); }
};

std::string Ids(const std::vector<Level>& levels) {
  std::string ids;
  for (const Level& level : levels) ids += (level ? level->Id() : std::string("null")) + " ";
  return ids;
}
std::string Ids(const std::vector<Loaded>& loads) {
  std::string ids;
  for (const Loaded& loaded : loads) ids += loaded.LevelConfiguration->Id() + " ";
  return ids;
}

class LevelFlow : public ::testing::Test {
 protected:
  LevelFlow() { engine::RegisterUiComponents(game.components()); }

  // The level flow's streams, bound in the transition installer's order, with the stand-ins.
  void Start() {
    std::vector<std::unique_ptr<di::Installer>> installers;
    installers.push_back(std::make_unique<LambdaInstaller>([this](di::DiContainer& c) {
      sources.Bind(c);
      c.BindInstance(menu, di::Interfaces<ICurrentMenuStateStream, ICurrentMenuStateController>{});
      c.BindInstance(back, di::Interfaces<IWantToBackStream>{});
      ContainerExtensions::BindStream<CurrentLevelStream<GameLevelConfigData, GameLevelSaveData>>(c);
      ContainerExtensions::BindStream<GameCompletedStream<GameLevelConfigData, GameLevelResultData>>(c);
      ContainerExtensions::BindStream<WantToGoToInGameFromSplashMenuStream<GameLevelConfigData>>(c);
      ContainerExtensions::BindStream<WantToResumeInGameStream<GameLevelConfigData, GameLevelSaveData>>(c);
      ContainerExtensions::BindStream<WantToRetryCurrentLevelStream<GameLevelConfigData, GameLevelSaveData>>(c);
      ContainerExtensions::BindStream<WantToRetryLastCompletedLevelStream<GameLevelConfigData, GameLevelResultData>>(c);
      ContainerExtensions::BindStream<WantToPlayNextLevelStream<GameLevelConfigData, GameLevelResultData>>(c);
      ContainerExtensions::BindStream<LoadGameLevelStream<GameLevelConfigData, GameLevelSaveData>>(c);
    }));
    game.scenes().LoadSceneNow(nlohmann::json{{"name", "Levels"}, {"objects", LevelFlowButtonObjects()}},
                               "level flow test scene", std::move(installers));
    loads = std::make_unique<StreamRecorder<Loaded>>(
        game.Resolve<ILoadGameLevelStream<GameLevelConfigData, GameLevelSaveData>>());
    results = std::make_unique<StreamRecorder<Result>>(
        game.Resolve<IGameCompletedStream<GameLevelConfigData, GameLevelResultData>>());
  }

  void Click(const std::string& id) {
    ASSERT_TRUE(engine::ClickButtonByIdentifier(game.runtime(), id)) << id;
    game.StepFrames(1);
  }
  Level LevelById(const std::string& id) { return *configuration->LevelConfigurations().TryGet(id); }

  // Play L1 from the splash menu and open the in-game menu.
  void PlayFirstLevel() {
    Click("SplashMenu/PlayButton");
    menu.MoveTo(M::InGameMenu);
  }

  testing_support::GameHarness game;
  LevelFlowSources sources;
  MenuStateStandIn menu{MenuState(M::LoadingMenu, M::SplashMenu, T::Done, false)};
  BackStandIn back;
  Configuration::GameConfigurationPtr<GameLevelConfigData> configuration = ThreeLevels();
  std::unique_ptr<StreamRecorder<Loaded>> loads;
  std::unique_ptr<StreamRecorder<Result>> results;
};

TEST_F(LevelFlow, SplashButtonsAskForTheLevelAfterTheLastCompletedOneOrElseTheFirst) {
  Start();
  StreamRecorder<Level> requests(game.Resolve<IWantToGoToInGameFromSplashMenuStream<GameLevelConfigData>>());
  Click("SplashMenu/PlayButton");
  EXPECT_EQ(Ids(requests.values), "") << "before the configuration is read, a click is dropped";
  sources.configuration.subject.OnNext(configuration);

  struct Case {
    const char* button;
    const char* lastCompleted;  // "" for none
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"SplashMenu/PlayButton", "", "L1"},     {"Splash/TimedModeButton", "", "L1"},
      {"Splash/HardCoreModeButton", "", "L1"}, {"SplashMenu/PlayButton", "L1", "L2"},
      {"Splash/TimedModeButton", "L2", "L3"},  {"Splash/HardCoreModeButton", "L1", "L2"},
      {"SplashMenu/PlayButton", "L3", "L1"},   {"Splash/HardCoreModeButton", "L3", "L1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " after '" + c.lastCompleted + "'");
    sources.lastCompletedLevel.Set(*c.lastCompleted ? LevelById(c.lastCompleted) : nullptr);
    requests.values.clear();
    Click(c.button);
    EXPECT_EQ(Ids(requests.values), std::string(c.expected) + " ");
  }
  EXPECT_TRUE(loads->values.empty()) << "requests wait for the in-game menu";
}

TEST_F(LevelFlow, ARequestedLevelStartsWhenTheInGameMenuBeginsToOpenWithTheSaveEntryOfThatLevel) {
  auto save = sources.lastSave.subject.Value();
  save->LevelSaveData.Set("L2", User::LevelSaveData<GameLevelSaveData>(UserLevelStatus::Lose, 12.5f));
  Start();
  sources.configuration.subject.OnNext(configuration);
  sources.lastCompletedLevel.Set(LevelById("L1"));

  Click("SplashMenu/PlayButton");
  menu.Set(M::SplashMenu, M::InGameMenu, T::Closing);
  menu.Set(M::SplashMenu, M::PauseMenu, T::Opening);
  EXPECT_TRUE(loads->values.empty()) << "neither a closing in-game menu nor another opening menu starts the level";
  menu.Set(M::SplashMenu, M::InGameMenu, T::Opening);
  ASSERT_EQ(Ids(loads->values), "L2 ");
  const Loaded& loaded = loads->values[0];
  ASSERT_TRUE(loaded.LevelSaveData.HasValue());
  EXPECT_EQ(loaded.LevelSaveData.Value(), User::LevelSaveData<GameLevelSaveData>(UserLevelStatus::Lose, 12.5f));

  // A load is made once: the menu opening again without a new request loads nothing.
  menu.Set(M::SplashMenu, M::InGameMenu, T::Done);
  menu.MoveTo(M::PauseMenu);
  menu.MoveTo(M::InGameMenu);
  EXPECT_EQ(Ids(loads->values), "L2 ");

  // A request made while the in-game menu is opening starts at once; a level without an
  // entry comes with an empty one.
  menu.Set(M::InGameMenu, M::InGameMenu, T::Opening);
  sources.selectedLevel.subject.OnNext(LevelById("L3"));
  ASSERT_EQ(Ids(loads->values), "L2 L3 ");
  EXPECT_FALSE(loads->values[1].LevelSaveData.HasValue());
}

TEST_F(LevelFlow, OfTwoPendingRequestsOnlyTheLaterLoadsOnceEvenAcrossOtherMenuMoves) {
  Start();
  sources.configuration.subject.OnNext(configuration);
  PlayFirstLevel();
  sources.endGameTrigger.subject.OnNext({});
  ASSERT_EQ(results->values.size(), 1u);
  menu.MoveTo(M::EndGameMenu);

  // Retry, then Next, while the end-game menu is held (a rate popup), then a visit to the
  // splash menu before the in-game menu opens.
  Click("EndGameMenu/RetryButton");
  Click("EndGameMenu/NextLevelButton");
  menu.MoveTo(M::SplashMenu);
  EXPECT_EQ(Ids(loads->values), "L1 ");
  menu.MoveTo(M::InGameMenu);
  EXPECT_EQ(Ids(loads->values), "L1 L2 ");
  menu.MoveTo(M::PauseMenu);
  menu.MoveTo(M::InGameMenu);
  EXPECT_EQ(Ids(loads->values), "L1 L2 ");

  // A single retry while the menu is held loads the played level again.
  sources.endGameTrigger.subject.OnNext({});
  menu.MoveTo(M::EndGameMenu);
  Click("EndGameMenu/RetryButton");
  menu.MoveTo(M::InGameMenu);
  EXPECT_EQ(Ids(loads->values), "L1 L2 L2 ");
}

TEST_F(LevelFlow, BackOnTheEndGameMenuRetriesTheCurrentLevelOnlyOnceTheMenuIsFullyShown) {
  Start();
  sources.configuration.subject.OnNext(configuration);
  StreamRecorder<Level> retries(game.Resolve<IWantToRetryCurrentLevelStream<GameLevelConfigData>>());
  menu.Set(M::InGameMenu, M::EndGameMenu, T::Done);
  back.subject.OnNext({});
  Click("PauseMenu/RetryButton");
  EXPECT_EQ(Ids(retries.values), "") << "nothing was loaded yet";

  Click("Splash/TimedModeButton");
  menu.MoveTo(M::InGameMenu);
  ASSERT_EQ(Ids(loads->values), "L1 ");

  struct Case {
    MenuState state;
    bool retries;
  };
  const std::vector<Case> cases = {
      {{M::InGameMenu, M::EndGameMenu, T::Closing, false}, false},
      {{M::InGameMenu, M::EndGameMenu, T::Opening, false}, false},
      {{M::InGameMenu, M::EndGameMenu, T::Done, false}, true},
      {{M::EndGameMenu, M::EndGameMenu, T::Done, true}, true},
      {{M::EndGameMenu, M::PauseMenu, T::Done, false}, false},
      {{M::EndGameMenu, M::InGameMenu, T::Done, false}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state.ToString());
    menu.state.SetValue(c.state);
    retries.values.clear();
    back.subject.OnNext({});
    EXPECT_EQ(Ids(retries.values), c.retries ? "L1 " : "");
  }
  retries.values.clear();
  Click("PauseMenu/RetryButton");
  EXPECT_EQ(Ids(retries.values), "L1 ") << "the pause menu's retry does not depend on the menu";
}

TEST_F(LevelFlow, ARequestWithoutALevelIsDroppedWithAnErrorAndTheFlowGoesOn) {
  Start();
  sources.configuration.subject.OnNext(configuration);
  // A level outside the configuration, with no level after it.
  sources.gameService.playedLevel =
      std::make_shared<Configuration::LevelConfiguration<GameLevelConfigData>>(9, "Lonely", "", 0);
  PlayFirstLevel();
  sources.endGameTrigger.subject.OnNext({});
  menu.MoveTo(M::EndGameMenu);

  game.log().Clear();
  Click("EndGameMenu/NextLevelButton");
  EXPECT_EQ(game.log().Count(logging::Level::Error), 1u);
  sources.selectedLevel.subject.OnNext(nullptr);
  EXPECT_EQ(game.log().Count(logging::Level::Error), 2u);
  menu.MoveTo(M::InGameMenu);
  EXPECT_EQ(Ids(loads->values), "L1 ");

  Click("EndGameMenu/RetryButton");
  menu.MoveTo(M::InGameMenu);
  EXPECT_EQ(Ids(loads->values), "L1 Lonely ");
}

TEST_F(LevelFlow, EachEndOfAGameOnALoadedLevelBecomesTheGameServicesResult) {
  Start();
  sources.configuration.subject.OnNext(configuration);
  sources.endGameTrigger.subject.OnNext({});
  EXPECT_TRUE(results->values.empty());
  EXPECT_TRUE(sources.gameService.asked.empty()) << "no result before the first level load";

  sources.gameService.score = 41.75f;
  PlayFirstLevel();
  sources.endGameTrigger.subject.OnNext({});
  ASSERT_EQ(results->values.size(), 1u);
  EXPECT_EQ(Ids(sources.gameService.asked), "L1 ");
  EXPECT_EQ(results->values[0].CompletedLevel, LevelById("L1"));
  EXPECT_EQ(results->values[0].ResultData, 41.75f);
  EXPECT_EQ(results->values[0].Score, 41);

  // The same level loaded twice is the current level twice; a late subscriber gets the
  // current one.
  StreamRecorder<Level> current(game.Resolve<ICurrentLevelStream<GameLevelConfigData>>());
  EXPECT_EQ(Ids(current.values), "L1 ");
  Click("PauseMenu/RetryButton");
  menu.MoveTo(M::InGameMenu);
  EXPECT_EQ(Ids(current.values), "L1 L1 ");
  EXPECT_EQ(Ids(loads->values), "L1 L1 ");
}

TEST_F(LevelFlow, ResumeGivesTheLatestLoadUnchanged) {
  Start();
  sources.configuration.subject.OnNext(configuration);
  StreamRecorder<Loaded> resumes(game.Resolve<IWantToResumeInGameStream<GameLevelConfigData, GameLevelSaveData>>());
  Click("PauseMenu/ResumeButton");
  EXPECT_TRUE(resumes.values.empty());

  sources.lastSave.subject.Value()->LevelSaveData.Set(
      "L1", User::LevelSaveData<GameLevelSaveData>(UserLevelStatus::Lose, 3.0f));
  PlayFirstLevel();
  menu.MoveTo(M::PauseMenu);
  Click("PauseMenu/ResumeButton");
  ASSERT_EQ(Ids(resumes.values), "L1 ");
  EXPECT_EQ(resumes.values[0].LevelSaveData, loads->values[0].LevelSaveData);
  EXPECT_EQ(Ids(loads->values), "L1 ") << "resuming loads nothing";
}

TEST(EndGameStatusHelper, OnlyTheFourWinsAreWinningStatuses) {
  struct Case {
    int32_t status;
    bool winning;
  };
  const std::vector<Case> cases = {{INT32_MIN, false}, {-1, false}, {0, false}, {1, true},
                                   {2, true},          {3, true},   {4, true},  {5, false},
                                   {6, false},         {7, false},  {8, false}, {INT32_MAX, false}};
  for (const Case& c : cases)
    EXPECT_EQ(EndGameStatusHelper::IsWinningStatus(UserLevelStatus{c.status}), c.winning) << c.status;
}

}  // namespace
