// The game logic manager and the game feature's controllers on the shooter's board: the reset
// and launch lists in binding order, one end per level load, the result of the last load, the
// time scale, the board's cameras, the next-level button, the retry button's text per mode and
// the turret's centre effect.

#include "support/ShooterBoard.hpp"

#include "core/localization/Services/LocalizationManager.hpp"
#include "gameplay/game/Contracts/ILaunchable.hpp"
#include "gameplay/game/Contracts/IResettable.hpp"
#include "gameplay/game/Controllers/EndGameRetryButtonTextController.hpp"
#include "gameplay/game/Controllers/GameCamerasController.hpp"
#include "gameplay/game/Installers/GameInstaller.hpp"
#include "gameplay/score/UsageDescriptionTextScript.hpp"
#include "platform/engine/media/ParticleSystem.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/ui/Text.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using board_test::PopupType;
using board_test::ShooterBoard;
using board_test::ShooterBoardOptions;
using Transitions::MenuState;
using Transitions::MenuType;
using Transitions::TransitionState;
using Velmora::Scripts::Game::GameCamerasController;
using Velmora::Scripts::Game::IResettable;
using M = MenuType;
using T = TransitionState;
using R = Popups::PopupClosingReason;
using S = Popups::PopupTransitionState;

// A scene object that writes its resets and launches into a shared log.
class Recorder final : public engine::Component,
                       public Velmora::Scripts::Game::IResettable,
                       public Velmora::Scripts::Game::ILaunchable {
 public:
  using Contracts = di::Interfaces<Velmora::Scripts::Game::IResettable, Velmora::Scripts::Game::ILaunchable>;
  // One log for every recorder, so the order between objects shows. It outlives a board, so a test
  // clears it before the part it checks.
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }
  void Reset() override { Log().push_back("reset " + gameObject().Name()); }
  void Launch() override { Log().push_back("launch " + gameObject().Name()); }
};

nlohmann::json RecorderObject(const std::string& name) {
  return {{"name", name}, {"components", {{{"type", "Test.Recorder"}, {"contracts", true}}}}};
}

struct CompletedStandIn final
    : Transitions::IGameCompletedStream<Configuration::GameLevelConfigData, Configuration::GameLevelResultData> {
  using Result = Transitions::EndGameResult<Configuration::GameLevelConfigData, Configuration::GameLevelResultData>;
  // Stays silent in these tests; it is bound so that the stream can be resolved.
  rx::Subject<Result> subject;
  rx::Subscription Subscribe(rx::ObserverPtr<Result> o) override { return subject.Subscribe(std::move(o)); }
};

// The board with the game feature installed, the end-game menu's next-level button and retry
// text, the turret's centre effect, and a localisation table.
struct GameFeature {
  explicit GameFeature(const std::string& table =
                           "Key,en_US\n"
                           "EndGame_RetryButtonText_Leveling,RETRY LEVEL\n"
                           "EndGame_RetryButtonText_Expert,RETRY EXPERT\n") {
    localization.LoadFromString(table);
    localization.SetLanguage("en_US");
  }

  // The options keep a pointer to `localization` and a lambda that captures this object, so a
  // GameFeature is declared before its board and has to outlive it.
  ShooterBoardOptions Options(nlohmann::json shooterFields = nlohmann::json::object()) {
    ShooterBoardOptions options;
    options.shooterFields = std::move(shooterFields);
    options.texts = &localization;
    options.extraBindings = [this](di::DiContainer& c) {
      c.BindInstance(completed,
                     di::Interfaces<Transitions::IGameCompletedStream<Configuration::GameLevelConfigData,
                                                                      Configuration::GameLevelResultData>>{},
                     {.bindSelf = false});
      Velmora::Scripts::Game::GameInstaller().InstallBindings(c);
      Common::Injection::ContainerExtensions::BindController<Velmora::Scripts::Game::EndGameRetryButtonTextController>(
          c);
    };
    // Assigned first, because the objects after it are appended to this array.
    options.extraObjects =
        testing_support::ButtonCanvasObjects("EndGameButtons", {"EndGameMenu/NextLevelButton"}, 300.0f, 0.0f);
    options.extraObjects.push_back(
        {{"name", "RetryText"}, {"components", {{{"type", "Text"}, {"bind", "EndGameMenu/RetryButtonText"}}}}});
    // Only the outer effect has a binding; the inner one can be reached as its child. The
    // different sizes, 0.4 and 0.2, show whether each is scaled from its own.
    options.extraObjects.push_back(
        {{"name", "Center"},
         {"bind", "Game/CenterShootParticleSystem"},
         {"components", {{{"type", "ParticleSystem"}, {"fields", {{"playOnAwake", false}, {"startSize", 0.4}}}}}},
         {"children",
          {{{"name", "Inner"},
            {"components",
             {{{"type", "ParticleSystem"}, {"fields", {{"playOnAwake", false}, {"startSize", 0.2}}}}}}}}}});
    return options;
  }

  Localization::LocalizationManager localization;
  CompletedStandIn completed;
};

TEST(GameLogic, EachLoadResetsEveryResettableThenLaunchesEveryLaunchableInBindingOrder) {
  Recorder::Log().clear();
  ShooterBoardOptions options;
  options.extraObjects = nlohmann::json::array({RecorderObject("First"), RecorderObject("Second")});
  // Handed over with the options, because the board's objects are created while it is constructed
  // and the type must be known by then.
  options.registerComponents = [](engine::ComponentRegistry& registry) {
    registry.Register<Recorder>("Test.Recorder");
  };
  ShooterBoard board(options);
  EXPECT_EQ(Recorder::Log(), (std::vector<std::string>{"reset First", "reset Second"}))
      << "the board rests until the first load";

  auto& logic = board.Logic();
  // Places 0 to 4 are the board's own components and are checked one by one; the order of the two
  // recorders shows in the log.
  ASSERT_EQ(logic.Resettables().size(), 7u) << "turret, shooter, score, usage hint, countdown and the two recorders";
  EXPECT_EQ(
      logic.Resettables()[0],
      static_cast<IResettable*>(
          board.game.runtime().Find("Board/Turret")->GetComponent<Velmora::Scripts::Shooting::ShootRotationScript>()));
  // The cast gives the address of the interface part, which can differ from that of the component
  // when a class has several bases.
  EXPECT_EQ(logic.Resettables()[1], static_cast<IResettable*>(&board.Shooter()));
  engine::GameObject& score = *board.game.runtime().Find("Board/Score");
  EXPECT_EQ(logic.Resettables()[2],
            static_cast<IResettable*>(score.GetComponent<Velmora::Scripts::Score::CurrentScoreScript>()));
  EXPECT_EQ(logic.Resettables()[3],
            static_cast<IResettable*>(score.GetComponent<Velmora::Scripts::Score::UsageDescriptionTextScript>()));
  EXPECT_EQ(logic.Resettables()[4], static_cast<IResettable*>(&board.Timer()));
  EXPECT_EQ(logic.Launchables().size(), 7u);

  Recorder::Log().clear();
  // All resets come before the first launch, so no component is launched while another still holds
  // state of the last game.
  board.StartGame();
  EXPECT_EQ(Recorder::Log(),
            (std::vector<std::string>{"reset First", "reset Second", "launch First", "launch Second"}));
  EXPECT_TRUE(board.Shooter().Enabled());
  EXPECT_TRUE(logic.IsGameRunning());

  Recorder::Log().clear();
  // An end resets without launching, which puts the board back to rest.
  logic.EndGame();
  EXPECT_EQ(Recorder::Log(), (std::vector<std::string>{"reset First", "reset Second"}));
  EXPECT_FALSE(board.Shooter().Enabled());
}

TEST(GameLogic, OneEndPerLoadAndTheResultIsTheLastLoadsLevelWithItsFinalScore) {
  ShooterBoard board;
  auto& logic = board.Logic();
  auto& score = *board.game.runtime().Find("Board/Score")->GetComponent<Velmora::Scripts::Score::CurrentScoreScript>();
  int ends = 0;
  board.subscriptions.push_back(rx::Observable<rx::Unit>(logic).Subscribe([&](rx::Unit) { ++ends; }));

  logic.EndGame();
  EXPECT_EQ(ends, 0) << "no game before the first load";

  struct Case {
    float score;
    int32_t expected;
  };
  // A fraction is cut off: 123.75 gives 123. 2147483520 is the largest float below 2^31 and
  // converts exactly; 2^31 itself and 3.0e9 do not fit an int32_t and have to stop at 2147483647,
  // since a plain cast of them is undefined.
  for (const Case& c : {Case{123.75f, 123}, Case{2147483520.0f, 2147483520}, Case{2147483648.0f, 2147483647},
                        Case{3.0e9f, 2147483647}}) {
    board.StartGame("L2");
    // Asks with L3 while L2 is loaded, to show that the argument does not decide the level. From
    // the second case on, the zero also shows that the load dropped the previous result.
    const auto before = logic.ComputeGameResult(board.Level("L3"));
    EXPECT_EQ(before.ResultData, 0.0f) << "a new game has no final score yet";
    EXPECT_EQ(before.CompletedLevel, board.Level("L2"));
    score.CurrentScore = c.score;
    logic.EndGame();
    // If the second end counted, the result would be 1 and `ends` would go up again.
    score.CurrentScore = 1.0f;
    logic.EndGame();  // a second end of the same load
    const auto result = logic.ComputeGameResult(board.Level("L3"));
    EXPECT_EQ(result.CompletedLevel, board.Level("L2")) << "the level of the last load, not the one asked";
    EXPECT_EQ(result.UserLevelStatus, Transitions::UserLevelStatus::Lose);
    // The float result stays as scored; only the integer Score is limited.
    EXPECT_EQ(result.ResultData, c.score);
    EXPECT_EQ(result.Score, c.expected) << c.score;
  }
  // EndGame was called nine times: once before any load and twice in each of the four cases.
  EXPECT_EQ(ends, 4) << "one per load";
}

// ---- controllers --------------------------------------------------------------------------------

TEST(TimeScale, RunsOnlyOnTheShownBoardWithNoPopupOverIt) {
  GameFeature feature;
  ShooterBoard board(feature.Options());
  auto scale = [&] { return board.game.runtime().time().TimeScale(); };
  EXPECT_EQ(scale(), 0.0) << "splash menu";
  board.menu.Set(M::SplashMenu, M::InGameMenu, T::Closing);
  EXPECT_EQ(scale(), 0.0);
  board.menu.Set(M::SplashMenu, M::InGameMenu, T::Opening);
  EXPECT_EQ(scale(), 0.0);
  // Of the three transition states only Done lets time run, so nothing moves on a board still
  // coming in.
  board.menu.Set(M::SplashMenu, M::InGameMenu, T::Done);
  EXPECT_EQ(scale(), 1.0);

  board.menu.MoveTo(M::PauseMenu);
  EXPECT_EQ(scale(), 0.0) << "paused";
  board.menu.MoveTo(M::InGameMenu);
  EXPECT_EQ(scale(), 1.0) << "resumed";

  board.popups.Show(PopupType::TutorialNormal1);
  EXPECT_EQ(scale(), 0.0) << "a popup opens over the board";
  // The popup has to finish opening at time scale 0, so its transition needs time that the scale
  // does not stop; otherwise the 120 frames run out.
  ASSERT_TRUE(board.game.StepUntil([&] { return board.Popup().TransitionState == S::Opened; }, 120));
  EXPECT_EQ(scale(), 0.0);
  board.popups.Hide(R::Close);
  ASSERT_TRUE(board.game.StepUntil([&] { return board.Popup().TransitionState == S::Closed; }, 120));
  EXPECT_EQ(scale(), 1.0) << "its close gives the time back";

  // A popup over the board that the pause closes does not keep the time stopped afterwards.
  board.popups.Show(PopupType::InGameRewardedSecondChance);
  ASSERT_TRUE(board.game.StepUntil([&] { return board.Popup().TransitionState == S::Opened; }, 120));
  // Nothing calls Hide here: leaving the board closes the popup. Its close must neither restart
  // time under the pause menu nor leave a stop behind that outlasts it.
  board.menu.Set(M::InGameMenu, M::PauseMenu, T::Closing);
  ASSERT_TRUE(board.game.StepUntil([&] { return board.Popup().TransitionState == S::Closed; }, 120));
  board.menu.Set(M::InGameMenu, M::PauseMenu, T::Opening);
  board.menu.Set(M::InGameMenu, M::PauseMenu, T::Done);
  EXPECT_EQ(scale(), 0.0);
  board.menu.MoveTo(M::InGameMenu);
  EXPECT_EQ(scale(), 1.0);
}

TEST(GameCameras, ShowTheBoardInTheGameAndBehindTheMenusOpenedFromItOnly) {
  struct Case {
    M previous, current;
    T transition;
    bool visible;
  };
  // With the board as the current menu, it shows from Opening on, and already during Closing when
  // the menu before was end-game, pause or advertisement. With the board as the previous menu, it
  // shows behind those three but not behind the splash or option menu. An end-game menu that came
  // from the splash menu has no board behind it.
  const Case cases[] = {
      {M::SplashMenu, M::InGameMenu, T::Closing, false},  // the splash menu still hides
      {M::SplashMenu, M::InGameMenu, T::Opening, true},  {M::SplashMenu, M::InGameMenu, T::Done, true},
      {M::EndGameMenu, M::InGameMenu, T::Closing, true},  // a retry: the board was behind
      {M::PauseMenu, M::InGameMenu, T::Closing, true},   {M::AdvertisementMenu, M::InGameMenu, T::Closing, true},
      {M::LevelMenu, M::InGameMenu, T::Closing, false},  {M::InGameMenu, M::PauseMenu, T::Done, true},
      {M::InGameMenu, M::EndGameMenu, T::Opening, true}, {M::InGameMenu, M::AdvertisementMenu, T::Closing, true},
      {M::SplashMenu, M::EndGameMenu, T::Done, false},   {M::InGameMenu, M::SplashMenu, T::Opening, false},
      {M::InGameMenu, M::OptionMenu, T::Done, false},    {M::PauseMenu, M::SplashMenu, T::Done, false},
  };
  GameFeature feature;
  ShooterBoard board(feature.Options());
  auto& main = board.game.Resolve<engine::Camera>("Game/MainCamera");
  auto& ui = board.game.Resolve<engine::Camera>("Game/UICamera");
  // One board goes through all cases in turn, so each state has to set the cameras on or off by
  // itself, whatever the last one left.
  for (const Case& c : cases) {
    board.menu.Set(c.previous, c.current, c.transition);
    EXPECT_EQ(main.Enabled(), c.visible) << MenuState(c.previous, c.current, c.transition, false).ToString();
    EXPECT_EQ(ui.Enabled(), c.visible) << MenuState(c.previous, c.current, c.transition, false).ToString();
  }
}

TEST(EndGameButtons, TheNextLevelButtonIsNeverInteractableAfterAGameOfThisGame) {
  GameFeature feature;
  ShooterBoard board(feature.Options());
  auto& next = board.game.Resolve<engine::Button>("EndGameMenu/NextLevelButton");
  ASSERT_TRUE(next.interactable) << "as authored";
  board.menu.Set(M::InGameMenu, M::EndGameMenu, T::Opening);
  EXPECT_TRUE(next.interactable) << "nothing before the first level load";

  board.StartGame();
  board.Logic().EndGame();
  board.menu.Set(M::InGameMenu, M::EndGameMenu, T::Closing);
  EXPECT_TRUE(next.interactable) << "decided as the end-game menu opens";
  // The result of a game has the status Lose, as the result test above shows, and the Opening step
  // is where it is applied to the button.
  board.menu.Set(M::InGameMenu, M::EndGameMenu, T::Opening);
  EXPECT_FALSE(next.interactable) << "a loss";
}

TEST(EndGameButtons, TheRetryTextNamesTheModeThatWasPlayed) {
  struct Case {
    bool timed, hoover;
    const char* text;
  };
  // The table has no Hardcore text: its fallback shows.
  for (const Case& c : {Case{false, true, "RETRY LEVEL"}, Case{false, false, "RETRY LEVEL"},
                        Case{true, true, "RETRY EXPERT"}, Case{true, false, "RETRY"}}) {
    // A new board for each case, so the text starts empty and cannot be left over from the mode
    // before.
    GameFeature feature;
    ShooterBoard board(feature.Options());
    auto& text = board.game.Resolve<engine::Text>("EndGameMenu/RetryButtonText");
    board.stores.modes.Set(c.timed, c.hoover);
    board.StartGame();
    EXPECT_EQ(text.GetText(), "") << "set at the end";
    board.Logic().EndGame();
    EXPECT_EQ(text.GetText(), c.text) << "timed " << c.timed << ", hoover " << c.hoover;
  }
}

TEST(CenterEffect, ShrinksWithTheBallsLeftFromTheNextFrame) {
  GameFeature feature;
  // Sizes are the authored ones times balls left over the maximum of 4: after one shot 0.4 * 3 / 4
  // = 0.3 and 0.2 * 3 / 4 = 0.15.
  ShooterBoard board(feature.Options({{"initialMaxBalls", 4}}));
  auto* outer = board.game.runtime().Find("Center")->GetComponent<engine::ParticleSystem>();
  auto* inner = board.game.runtime().Find("Center/Inner")->GetComponent<engine::ParticleSystem>();
  board.StartGame();
  // The sizes follow the ball count at the next frame, so each change needs a step before it is
  // read.
  board.game.StepFrames(1);
  EXPECT_FLOAT_EQ(outer->startSize, 0.4f);
  EXPECT_FLOAT_EQ(inner->startSize, 0.2f);
  board.Tap();
  board.game.StepFrames(1);
  EXPECT_FLOAT_EQ(outer->startSize, 0.3f) << "3 of 4 balls left";
  EXPECT_FLOAT_EQ(inner->startSize, 0.15f);
  board.Tap(3);
  board.game.StepFrames(1);
  EXPECT_FLOAT_EQ(outer->startSize, 0.0f);
  // Back from zero to 2 of 4: 0.2 * 2 / 4 = 0.1. This works only if the authored size is kept,
  // since scaling the current size would stay at 0.
  board.Shooter().IncrementBallsLeft(2);
  board.game.StepFrames(1);
  EXPECT_FLOAT_EQ(inner->startSize, 0.1f);
}

}  // namespace
