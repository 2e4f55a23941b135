// The timed modes: the countdown from the first shot (whole seconds rounded up, its colour, the
// warning pulse, game time, the refill of a second chance), the splash buttons that appear and
// unlock by level, the mode-switch requests of the three start buttons, and the headers and
// the big borders that follow the switches.

#include "core/configuration/Models/LevelDataTypes.hpp"
#include "core/injection/ContainerExtensions.hpp"
#include "core/text/TextAsset.hpp"
#include "gameplay/installers/PendingFeaturesInstaller.hpp"
#include "gameplay/leveling/Controllers/ProgressionController.hpp"
#include "gameplay/timed_mode/Installers/TimedModeInstaller.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/tween/TweenManager.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/ScriptedClick.hpp"
#include "support/ScoreBoardScene.hpp"
#include "support/StreamRecorder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using board_test::BoundObject;
using board_test::Canvas;
using board_test::ScoreBoardScene;
using board_test::UiObject;
using board_test::UiText;
using board_test::Prefs::WantToToggleHoover;
using board_test::Prefs::WantToToggleTimedMode;

// ---- the countdown ----

class Countdown : public ::testing::Test {
 protected:
  // The mode is set first, then the timer is reset and launched, so the launch already finds a
  // timed mode. After this the countdown stands at 60 and waits for a shot.
  Countdown() {
    scene.Mode(/*timed=*/true, /*hoover=*/true);
    Timer().Reset();
    Timer().Launch();
  }
  Velmora::Scripts::TimedMode::TimerManagerScript& Timer() { return scene.Timer(); }
  std::string Label() { return scene.TextOf("Game/TimedMode/TimerText").GetText(); }
  engine::GameObject& Root() { return scene.Object("Header/TimerRoot"); }
  engine::GameObject& Warning() { return scene.Object("Header/TimerRoot/TimerWarningEffect"); }
  // Steps whole frames of game time (1/60 s each).
  void Play(double seconds) { scene.game.StepFrames(static_cast<int64_t>(seconds * 60.0 + 0.5)); }

  ScoreBoardScene scene;
};

// Follows one countdown through its life: waiting, running, paused, used up and reset.
TEST_F(Countdown, TheLabelShowsWholeSecondsRoundedUpFromTheFirstShotOnGameTime) {
  EXPECT_TRUE(Root().ActiveSelf()) << "shown in a timed mode";
  EXPECT_EQ(Label(), "60");
  Play(3.0);
  EXPECT_EQ(Label(), "60") << "nothing counts before the first shot";

  scene.Score().BallShot();  // the first shot starts the countdown
  // 59 frames leave 59.02 s, which rounds up to 60. Two more make 61 frames and leave 58.98 s,
  // shown as 59.
  Play(59.0 / 60.0);
  EXPECT_EQ(Label(), "60") << "not yet a full second";
  Play(2.0 / 60.0);
  EXPECT_EQ(Label(), "59");
  scene.Score().BallShot();  // later shots change nothing
  // 121 frames have now passed, leaving 57.98 s. A later shot that restarted the countdown would
  // show 60 or 59 here.
  Play(1.0);
  EXPECT_EQ(Label(), "58");

  scene.game.runtime().time().SetTimeScale(0.0);  // paused, or under a popup
  // Real time goes on for three seconds while the scale is 0, which tells a countdown on game time
  // from one on the real clock.
  scene.game.AdvanceRealTime(3.0);
  EXPECT_EQ(Label(), "58");
  scene.game.runtime().time().SetTimeScale(1.0);
  // Far more than the 58 s left, so an overshoot would show as a negative number.
  Play(100.0);
  EXPECT_EQ(Timer().SecondsLeft.Value(), 0) << "never below 0";

  Timer().Reset();
  EXPECT_EQ(Label(), "60") << "a reset refills it";
  // A reset refills the seconds but also hides the timer, unlike the launch in the fixture, after
  // which it is shown.
  EXPECT_FALSE(Root().ActiveSelf());
}

TEST_F(Countdown, NothingCountsOutsideTheTimedModes) {
  scene.Mode(/*timed=*/false, /*hoover=*/true);
  // The reset and launch are repeated because the fixture has already launched the timer in a
  // timed mode.
  Timer().Reset();
  Timer().Launch();
  EXPECT_FALSE(Root().ActiveSelf());
  scene.Score().BallShot();
  Play(5.0);
  EXPECT_EQ(Timer().SecondsLeft.Value(), 60);
}

TEST_F(Countdown, AfterASecondChanceTheAddedSecondsWaitForTheNextShot) {
  scene.Score().BallShot();
  // 20.5 s after the shot 39.5 s are left, which rounds up to 40.
  Play(20.5);
  ASSERT_EQ(Timer().SecondsLeft.Value(), 40);
  // The second chance: launched again, then the video's seconds added.
  Timer().Launch();
  // The launch keeps the 40 seconds left and only stops the count, so 10 more make 50. Until the
  // next shot nothing is taken from them.
  Timer().SecondsLeft.SetValue(Timer().SecondsLeft.Value() + 10);
  EXPECT_EQ(Label(), "50");
  Play(5.0);
  EXPECT_EQ(Label(), "50") << "stopped until the next shot";
  scene.Score().BallShot();
  // 61 frames leave 48.98 s, shown as 49. Exactly 60 frames would sit on the boundary between two
  // labels.
  Play(1.0 + 1.0 / 60.0);
  EXPECT_EQ(Label(), "49");
}

TEST_F(Countdown, EachSecondAtOrBelowTheWarningRatioPulsesAndShowsTheWarning) {
  const auto& rules = scene.services.settings.SpecialModes.TimedMode;
  // These two checks state what the times below are built on: 0.2 of 60 s puts the warning at 12 s
  // and less.
  ASSERT_EQ(rules.InitialMaxSeconds, 60);
  ASSERT_FLOAT_EQ(rules.WarningRatio, 0.2f);  // 12 seconds and less
  EXPECT_FALSE(Warning().ActiveSelf());
  scene.Score().BallShot();
  // 12.5 s are left and shown as 13, the last second without a warning.
  Play(47.5);
  EXPECT_EQ(Label(), "13");
  EXPECT_FALSE(Warning().ActiveSelf());
  EXPECT_FLOAT_EQ(Root().transform().LocalScale().x, 1.0f);
  const engine::Color at13 = scene.TextOf("Game/TimedMode/TimerText").color;
  // The colour is looked up by the share of time used, taken from the whole second shown: 1 - 13 /
  // 60 is about 0.78.
  EXPECT_EQ(at13, rules.WarningColors.Evaluate(static_cast<float>(1.0 - 13.0 / 60.0)));

  // 48.1 s have passed. The step from 13 to 12 came at 48.0 s and started the pulse 0.1 s ago.
  Play(0.6);  // 12 s left: 0.1 s into the pulse
  EXPECT_EQ(Label(), "12");
  EXPECT_TRUE(Warning().ActiveSelf());
  EXPECT_GT(Root().transform().LocalScale().x, 1.0f);
  // Now 0.45 s into the pulse, past its 0.4 s, so the scale has to be exactly 1 again.
  Play(0.35);
  EXPECT_FLOAT_EQ(Root().transform().LocalScale().x, 1.0f) << "back to 1 after 0.4 s";
  // 49.1 s have passed, so the step to 11 was 0.1 s ago and must have started a pulse of its own.
  Play(0.65);  // 11 s: 0.1 s into the next pulse
  EXPECT_EQ(Label(), "11");
  EXPECT_GT(Root().transform().LocalScale().x, 1.0f);

  // A launch (the second chance) stops the pulse where it is.
  Timer().Launch();
  // Left alone, the pulse would be 0.2 s into its 0.4 s and still enlarged. A scale of 1 here
  // therefore comes from the launch and not from the pulse running out.
  Play(0.1);
  EXPECT_FLOAT_EQ(Root().transform().LocalScale().x, 1.0f);
}

// ---- the splash buttons, the switch requests and the headers ----

using Configuration::GameLevelConfigData;
using Configuration::GameLevelSaveData;
using LoadedLevel = Transitions::LoadedLevelData<GameLevelConfigData, GameLevelSaveData>;

// Gives the container a level-load stream on which no test here publishes anything. The level is
// driven through the XP store instead.
struct LoadStandIn : Transitions::ILoadGameLevelStream<GameLevelConfigData, GameLevelSaveData> {
  rx::Subject<LoadedLevel> subject;
  rx::Subscription Subscribe(rx::ObserverPtr<LoadedLevel> o) override { return subject.Subscribe(std::move(o)); }
};

// One start button with its label, icons, veil and minimum-level text, bound as "Splash/<mode>...".
nlohmann::json ModeButton(const std::string& mode, float y) {
  // The object is named after the mode, so its children are found by path as
  // "Splash/<mode>Button/LockedIcon", while the binding identifiers put the mode in front of each
  // part's name. The tests use both forms.
  nlohmann::json button = UiObject(
      mode + "Button",
      {UiText("Label", "Splash/" + mode + "ButtonText"), BoundObject("UnlockedIcon", "Splash/" + mode + "UnlockedIcon"),
       BoundObject("LockedIcon", "Splash/" + mode + "LockedIcon"), BoundObject("Veil", "Splash/" + mode + "Veil"),
       UiText("MinLvlText", "Splash/" + mode + "MinLvlText")},
      {600.0f, 120.0f}, {0.0f, y});
  // The Button component is appended to the component list that UiObject has built, so the entries
  // already in it are kept.
  button["components"].push_back({{"type", "Button"}, {"bind", "Splash/" + mode + "Button"}});
  return button;
}

class ModeSelection : public ::testing::Test {
 protected:
  ModeSelection() {
    // The component types have to be known before LoadSceneNow, which creates them from the names
    // in the JSON.
    engine::RegisterEngineComponents(game.components());
    engine::RegisterUiComponents(game.components());
    // Levels 1 to 6, a hundred points apart.
    table = Common::TextAsset{"ProgressionConfig.csv",
                              "Id,Start,X2,X3,X4,X5\nL1,0,0,0,0,0\nL2,100,0,0,0,0\nL3,200,0,0,0,0\n"
                              "L4,300,0,0,0,0\nL5,400,0,0,0,0\nL6,500,0,0,0,0\n"};
    // The first number is the level at which the button appears, the second the level at which it
    // unlocks: this one is visible but locked at levels 3 and 4.
    services.settings.SpecialModes.TimedMode.UnlockingRules = {3, 5};
    // One level later than the timed mode for both steps, so at each of levels 3 to 6 exactly one
    // thing changes.
    services.settings.SpecialModes.HardCoreMode.UnlockingRules = {4, 6};

    nlohmann::json play = UiObject("PlayButton", {}, {600.0f, 120.0f}, {0.0f, 400.0f});
    play["components"].push_back({{"type", "Button"}, {"bind", "SplashMenu/PlayButton"}});
    nlohmann::json splash = Canvas("Splash", {play, ModeButton("TimedMode", 200.0f), ModeButton("HardCoreMode", 0.0f)});
    nlohmann::json headers = Canvas(
        "Headers",
        {BoundObject("GameHeader", "Game/TimedMode/HeaderRoot", {UiText("TimerText", "Game/TimedMode/TimerText")}),
         BoundObject("EndGameHeader", "EndGame/TimedMode/HeaderRoot",
                     {UiText("Name", "EndGame/TimedMode/SpecialModeNameText")})});
    nlohmann::json board = {{"name", "Game"},
                            {"children", {{{"name", "BigBorders"}, {"bind", "Game/BigBordersRoot"}}}}};

    std::vector<std::unique_ptr<di::Installer>> installers;
    // Captures the fixture and binds its members, so those must already exist when the scene is
    // loaded. That holds, as members are built before the constructor's body runs.
    installers.push_back(std::make_unique<testing_support::LambdaInstaller>([this](di::DiContainer& c) {
      using Velmora::Scripts::Game::Installers::SilentStream;
      using Velmora::Scripts::LevelingMode::ProgressionController;
      using Velmora::Scripts::UserAdditionalPreferences::WantToUpdateUserXP;
      services.Bind(c);
      c.BindInstance(random);
      c.BindInstance(table, di::Interfaces<>{}, {.bindSelf = true, .id = ProgressionController::kProgressionConfigId});
      c.BindInstance(loads,
                     di::Interfaces<Transitions::ILoadGameLevelStream<GameLevelConfigData, GameLevelSaveData>>{});
      // Nothing here asks for XP updates, so a stream without events stands in for that request.
      c.BindSingle<SilentStream<rx::IObservable<WantToUpdateUserXP>, WantToUpdateUserXP>>(
          di::Interfaces<rx::IObservable<WantToUpdateUserXP>>{});
      Common::Injection::ContainerExtensions::BindController<ProgressionController>(c);
      Velmora::Scripts::TimedMode::TimedModeInstaller().InstallBindings(c);
    }));
    // The bindings travel with the scene, so the objects in the JSON and the controllers end up in
    // the same container.
    game.scenes().LoadSceneNow(nlohmann::json{{"name", "Modes"}, {"objects", {splash, headers, board}}},
                               "mode selection scene", std::move(installers));
  }

  board_test::Prefs::IUserAdditionalPreferencesController& Store() {
    return game.Resolve<board_test::Prefs::IUserAdditionalPreferencesController>();
  }
  engine::GameObject* Find(const std::string& path) { return game.runtime().Find(path); }
  bool Shown(const std::string& path) { return Find(path)->ActiveSelf(); }
  // Normal, Expert or Hardcore, as the switches say.
  std::string Mode() {
    const bool timed = Store().TimedMode().Value().Toggled;
    const bool hoover = Store().HooverMode().Value().Toggled;
    // Normal is the untimed game with the hoover on. Expert adds the countdown, and Hardcore also
    // takes the hoover away.
    return !timed ? (hoover ? "Normal" : "Normal without hoover") : (hoover ? "Expert" : "Hardcore");
  }

  board_test::BoardServices services;
  Common::TextAsset table;
  engine::Random random{7};
  LoadStandIn loads;
  // Declared last and so destroyed first, while the instances bound into its container still
  // exist.
  testing_support::GameHarness game;
};

TEST_F(ModeSelection, TheSpecialModeButtonsAppearAndUnlockByLevel) {
  struct Level {
    int32_t level;
    // Hidden and locked are separate: below the first level a button is both, and the locked look
    // is kept up even while it cannot be seen.
    bool expertShown, expertLocked, hardcoreShown, hardcoreLocked;
  };
  for (const Level& c : std::vector<Level>{{1, false, true, false, true},
                                           {2, false, true, false, true},
                                           {3, true, true, false, true},
                                           {4, true, true, true, true},
                                           {5, true, false, true, true},
                                           {6, true, false, true, false}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    // Each level starts a hundred points after the one before, so level 4 is set with 300 points,
    // exactly its threshold. This also checks that the threshold itself already counts as reached.
    Store().UserXP().SetValue({(c.level - 1) * 100});
    for (const auto& [mode, shown, locked] :
         {std::tuple{std::string("TimedMode"), c.expertShown, c.expertLocked},
          std::tuple{std::string("HardCoreMode"), c.hardcoreShown, c.hardcoreLocked}}) {
      SCOPED_TRACE(mode);
      const std::string at = "Splash/" + mode + "Button/";
      EXPECT_EQ(Shown("Splash/" + mode + "Button"), shown);
      // A locked button stays in place but cannot be clicked. The icon, the veil and the level
      // text below have to agree with that.
      EXPECT_EQ(game.Resolve<engine::Button>("Splash/" + mode + "Button").interactable, !locked);
      EXPECT_FALSE(Shown(at + "UnlockedIcon"));
      EXPECT_EQ(Shown(at + "LockedIcon"), locked);
      EXPECT_EQ(Shown(at + "Veil"), locked);
      EXPECT_EQ(Shown(at + "MinLvlText"), locked);
      EXPECT_EQ(game.Resolve<engine::Text>("Splash/" + mode + "ButtonText").color,
                locked ? (engine::Color{0.55f, 0.62f, 1.0f, 1.0f}) : (engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
    }
  }
  // The minimum-level texts are checked only after the loaded signal. They name the unlocking
  // level, 5 and 6, and not the level at which the button appears.
  services.loaded.Send();
  EXPECT_EQ(game.Resolve<engine::Text>("Splash/TimedModeMinLvlText").GetText(), "From level 5");
  EXPECT_EQ(game.Resolve<engine::Text>("Splash/HardCoreModeMinLvlText").GetText(), "From level 6");
}

TEST_F(ModeSelection, AStartButtonAsksOnlyForTheSwitchesThatDiffer) {
  // 1000 points are beyond the last threshold of 500, so the level is 6 and both buttons can be
  // clicked.
  Store().UserXP().SetValue({1000});  // both special modes unlocked
  testing_support::StreamRecorder<WantToToggleTimedMode> timedRequests(
      game.Resolve<rx::IObservable<WantToToggleTimedMode>>());
  testing_support::StreamRecorder<WantToToggleHoover> hooverRequests(
      game.Resolve<rx::IObservable<WantToToggleHoover>>());
  struct Click {
    const char* button;
    std::size_t timed, hoover;  // requests it makes
    const char* mode;           // the mode after it
  };
  // The rows build on each other, as each click starts from the mode the row before left. From
  // Hardcore, for example, the play button must turn the timer off and the hoover on, one request
  // each, and a second click on it asks for nothing.
  for (const Click& c : std::vector<Click>{{"Splash/TimedModeButton", 1, 0, "Expert"},
                                           {"Splash/TimedModeButton", 0, 0, "Expert"},
                                           {"Splash/HardCoreModeButton", 0, 1, "Hardcore"},
                                           {"Splash/HardCoreModeButton", 0, 0, "Hardcore"},
                                           {"SplashMenu/PlayButton", 1, 1, "Normal"},
                                           {"SplashMenu/PlayButton", 0, 0, "Normal"},
                                           {"Splash/HardCoreModeButton", 1, 1, "Hardcore"},
                                           {"Splash/TimedModeButton", 0, 1, "Expert"}}) {
    SCOPED_TRACE(std::string(c.button) + " to " + c.mode);
    // Both recorders are emptied before each click, so the sizes below count the requests of that
    // click alone.
    timedRequests.values.clear();
    hooverRequests.values.clear();
    ASSERT_TRUE(engine::ClickButtonByIdentifier(game.runtime(), c.button));
    game.StepFrames(2);
    EXPECT_EQ(timedRequests.values.size(), c.timed);
    EXPECT_EQ(hooverRequests.values.size(), c.hoover);
    EXPECT_EQ(Mode(), c.mode);
  }
}

TEST_F(ModeSelection, TheHeadersFollowTheTimedSwitchAndTheBigBordersTheHoover) {
  services.loaded.Send();
  struct Case {
    bool timed, hoover;
    const char* name;
  };
  // The name depends on the hoover alone: it reads "EXPERT" even with the timer off, when the
  // headers holding it are hidden.
  for (const Case& c : {Case{false, true, "EXPERT"}, Case{true, true, "EXPERT"}, Case{true, false, "HARDCORE"}}) {
    Store().HooverMode().SetValue({c.hoover});
    Store().TimedMode().SetValue({c.timed});
    EXPECT_EQ(Shown("Headers/GameHeader"), c.timed);
    EXPECT_EQ(Shown("Headers/EndGameHeader"), c.timed);
    EXPECT_EQ(Shown("Headers/GameHeader/TimerText"), c.timed);
    EXPECT_EQ(game.Resolve<engine::Text>("EndGame/TimedMode/SpecialModeNameText").GetText(), c.name);
    // The big borders follow the hoover whatever the timed switch says, as the first two cases
    // show by changing only the timer.
    EXPECT_EQ(Shown("Game/BigBorders"), c.hoover);
  }
}

}  // namespace
