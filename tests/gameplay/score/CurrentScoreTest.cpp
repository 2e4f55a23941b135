// The score of a game: its ceiling and the best score it writes, the combo between captures,
// the floating gain texts, the experience asked for in the Normal mode, the developer keys, the
// end-game text sizes and the usage hint.

#include "platform/engine/Runtime.hpp"
#include "platform/engine/render/ShapeRenderer.hpp"
#include "support/ScoreBoardScene.hpp"
#include "support/StreamRecorder.hpp"

#include "platform/engine/scene/SceneLoadError.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using board_test::ScoreBoardScene;
using Velmora::Scripts::UserAdditionalPreferences::WantToUpdateUserXP;
using Mode = WantToUpdateUserXP::UserXpUpdateMode;
using XpRecorder = testing_support::StreamRecorder<WantToUpdateUserXP>;

// The largest int32_t, 2147483647. A float can't hold it and rounds it to 2147483648, which is why
// the ceilings of the score and of the best score differ by one.
constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();

// Each case plays in a fresh scene in one of two timed modes, chosen by hoover, and the best score
// of that mode has to follow while the other stays 0. The best score doesn't fall with the score:
// 10 and then -1e10 leave the score at 0 and the best at 10.
TEST(CurrentScore, TheScoreStopsAtTwoToTheThirtyFirstAndTheBestScoreFollowsItRoundedToEven) {
  struct Case {
    const char* name;
    bool hoover;
    std::vector<float> deltas;
    float score;
    int32_t best;
  };
  for (const Case& c : std::vector<Case>{
           {"a half rounds to the even number below", true, {2.5f}, 2.5f, 2},
           {"a half rounds to the even number above", true, {2.5f, 1.0f}, 3.5f, 4},
           {"the ceiling", true, {3e9f}, 2147483648.0f, kMaxInt},
           {"gains at the ceiling leave it there", true, {3e9f, 1e9f, 50.0f}, 2147483648.0f, kMaxInt},
           {"hardcore keeps its own best", false, {3e9f}, 2147483648.0f, kMaxInt},
           {"a loss below 0 stops at 0", true, {10.0f, -1e10f}, 0.0f, 10},
       }) {
    SCOPED_TRACE(c.name);
    ScoreBoardScene scene;
    scene.Mode(/*timed=*/true, c.hoover);
    auto& score = scene.Score();
    score.Launch();
    for (float delta : c.deltas) score.IncrementCurrentScore(delta);
    EXPECT_EQ(score.CurrentScore, c.score);
    auto& store = scene.Store();
    EXPECT_EQ(c.hoover ? store.UserTimedModeBestScore().Value().BestScore
                       : store.UserHardCoreModeBestScore().Value().BestScore,
              c.best);
    EXPECT_EQ(c.hoover ? store.UserHardCoreModeBestScore().Value().BestScore
                       : store.UserTimedModeBestScore().Value().BestScore,
              0)
        << "the other mode's best is left alone";
    score.Reset();
    EXPECT_EQ(scene.TextOf("EndGame/TimedMode/BestScoreText").GetText(),
              scene.services.texts.GetNumberStringFormat(c.best, 0, true));
  }
}

// The combo multiplies a capture and then rises by one: 50 x 2 x 1 = 100 and 50 x 1 x 2 = 100 make
// 200 and leave the combo at 3. The lost ball sets it back to 1, so the third capture adds 50 x 2
// x 1 = 100, makes 300 and raises the combo to 2, which is what the label shows at the end.
TEST(CurrentScore, ACaptureScoresSlotTimesComboAndALostBallBringsTheComboBackToOne) {
  ScoreBoardScene scene;
  scene.Mode(/*timed=*/false, /*hoover=*/true);
  auto& score = scene.Score();
  score.Launch();
  score.ShowScoreIncrementText(50.0f, 1, 2, scene.Origin(), true, true);  // 50 x2 x1
  score.ShowScoreIncrementText(50.0f, 1, 1, scene.Origin(), true, true);  // 50 x1 x2
  EXPECT_EQ(score.CurrentScore, 200.0f);
  EXPECT_EQ(score.CurrentComboMultiplier.Value(), 3);
  score.BallLost();
  EXPECT_EQ(score.CurrentComboMultiplier.Value(), 1);
  score.ShowScoreIncrementText(50.0f, 1, 2, scene.Origin(), true, true);
  EXPECT_EQ(score.CurrentScore, 300.0f) << "the capture after a lost ball scores with combo 1";
  EXPECT_EQ(scene.Store().UserXP().Value().XPAmount, 300) << "the Normal mode earns every point as experience";
  EXPECT_EQ(scene.Store().UserTimedModeBestScore().Value().BestScore, 0) << "the Normal mode writes no best score";

  // The combo label shows the new combo once its shrink is over.
  scene.game.AdvanceRealTime(0.15);
  auto& combo = scene.TextOf("Game/Header/ComboMultiplierAmountText");
  EXPECT_TRUE(combo.gameObject().ActiveSelf());
  EXPECT_EQ(combo.GetText(), "x2");
  // The printed score counts up on real time, also while the game's time stands still.
  scene.game.runtime().time().SetTimeScale(0.0);
  scene.game.AdvanceRealTime(0.4);
  EXPECT_EQ(scene.TextOf("Game/TimedMode/CurrentScoreText").GetText(), "300");
}

// The label normally comes back when its shrink ends. If the shrink outlived a reset or a launch,
// it would switch the label on again in a game that has no combo yet.
TEST(CurrentScore, AResetOrALaunchStopsTheComboLabelFromComingBack) {
  for (bool launch : {false, true}) {
    SCOPED_TRACE(launch ? "launch" : "reset");
    ScoreBoardScene scene;
    auto& score = scene.Score();
    score.Launch();
    score.ShowScoreIncrementText(50.0f, 1, 1, scene.Origin(), true, true);
    scene.game.StepFrames(2);  // the shrink is under way
    launch ? score.Launch() : score.Reset();
    scene.game.AdvanceRealTime(0.5);
    EXPECT_FALSE(scene.TextOf("Game/Header/ComboMultiplierAmountText").gameObject().ActiveSelf());
  }
}

// The shown number is the base times the combo, and the slot multiplier is added as a suffix only
// when it is above 1. The size comes from the full gain: floor(sqrt(gain / 100)), held between 0
// and 8, plus 4. So 50 x 3 x 4 = 600 gives floor(2.45) + 4 = 6, 37.5 x 2 = 75 gives 4, and 5000000
// would reach 223 but stops at 8 + 4 = 12.
TEST(CurrentScore, AGainTextShowsTheShownValueWithTheMultiplierAboveOneAndGoesAway) {
  struct Case {
    float base;
    int32_t multiplier;
    int32_t combo;  // captures before this one
    const char* text;
    int32_t fontSize;
  };
  for (const Case& c : std::vector<Case>{
           {50.0f, 1, 0, "50", 4},         // delta 50
           {50.0f, 4, 2, "150x4", 6},      // 50 x combo 3 shown, delta 600: floor(sqrt(6)) + 4
           {37.5f, 2, 0, "37.5x2", 4},     // the float's own decimal form
           {1e6f, 5, 0, "1000000x5", 12},  // the size stops at 8 + 4
           {-50.0f, 1, 0, "-50", 4},       // a negative gain takes the smallest size
           {0.0f, 3, 0, "0x3", 4},
       }) {
    SCOPED_TRACE(c.text);
    ScoreBoardScene scene;
    auto& score = scene.Score();
    score.Launch();
    // Captures worth 0 points raise the combo without changing the score: two of them bring it
    // from 1 to 3 before the capture under test.
    for (int i = 0; i < c.combo; ++i) score.ShowScoreIncrementText(0.0f, 1, 1, nullptr, true, true);
    score.ShowScoreIncrementText(c.base, 1, c.multiplier, scene.Origin(), true, true);
    engine::GameObject* gain = scene.game.runtime().Find("GainText");
    ASSERT_NE(gain, nullptr);
    ASSERT_TRUE(gain->ActiveSelf());
    auto* text = gain->GetComponent<engine::ShapeRenderer>();
    EXPECT_EQ(text->GetText(), c.text);
    EXPECT_FLOAT_EQ(text->textSize, static_cast<float>(c.fontSize) *
                                        Velmora::Scripts::Score::CurrentScoreScript::kGainTextSizePerFontSize);
    EXPECT_EQ(gain->transform().Position(), glm::vec3(1.0f, 0.5f, 2.0f)) << "half a unit above the origin";

    // The text moves along z and fades while real time passes. At 0.2 seconds it is under way; at
    // 0.5 seconds in total the object can no longer be found by its name.
    scene.game.AdvanceRealTime(0.2);
    EXPECT_GT(gain->transform().Position().z, 2.0f);
    EXPECT_LT(text->color.a, 1.0f);
    scene.game.AdvanceRealTime(0.3);
    EXPECT_EQ(scene.game.runtime().Find("GainText"), nullptr) << "gone once faded";
  }
}

// Flooring is done per increment and the fractions aren't saved up: 60 frames of half a point
// bring the score to about 30, yet each request asks for 0 and the experience stays 0.
TEST(CurrentScore, TheNormalModeAsksForTheFloorOfEachIncrementAndTheTimedModesForNothing) {
  // 30 points a second at 60 frames a second: half a point a frame, floored to 0.
  ScoreBoardScene scene(nlohmann::json{{"scoreDeltaPerSecond", 30.0}});
  XpRecorder requests(rx::As<WantToUpdateUserXP>(scene.Score()));
  auto& score = scene.Score();
  score.Launch();
  scene.game.StepFrames(60);
  EXPECT_NEAR(score.CurrentScore, 30.0f, 1.0f);
  ASSERT_GE(requests.values.size(), 59u) << "one request a frame";
  for (const WantToUpdateUserXP& r : requests.values) EXPECT_EQ(r, WantToUpdateUserXP(Mode::Increment, 0));
  EXPECT_EQ(scene.Store().UserXP().Value().XPAmount, 0);

  requests.values.clear();
  // No frame runs between this reset and the comparison, so the list holds just the two captures:
  // 37.75 floors to 37, and 3e10 is too large for an int32_t and becomes 2147483647.
  score.Reset();
  score.ShowScoreIncrementText(37.75f, 1, 1, nullptr, false, false);
  score.ShowScoreIncrementText(3e10f, 1, 1, nullptr, false, false);
  EXPECT_EQ(requests.values, (std::vector<WantToUpdateUserXP>{{Mode::Increment, 37}, {Mode::Increment, kMaxInt}}))
      << "the floor of the increment, saturated";

  requests.values.clear();
  scene.Mode(/*timed=*/true, /*hoover=*/true);
  score.Launch();
  score.ShowScoreIncrementText(50.0f, 1, 1, nullptr, false, false);
  scene.game.StepFrames(10);
  EXPECT_TRUE(requests.values.empty());
}

// The same keys are tried with the aids on and off; with them off nothing may change. The start
// values are all non-zero, 77 experience and a best score of 500, so a reset to 0 can be told from
// no effect.
TEST(CurrentScore, TheScoreKeysActOnlyWithTheDeveloperAids) {
  for (bool aids : {true, false}) {
    SCOPED_TRACE(aids ? "aids on" : "aids off");
    ScoreBoardScene scene;
    scene.game.runtime().application().SetDeveloperAids(aids);
    scene.Mode(/*timed=*/true, /*hoover=*/true);
    scene.Store().UserXP().SetValue({77});
    auto& score = scene.Score();
    score.Launch();
    score.IncrementCurrentScore(500.0f);
    ASSERT_EQ(scene.Store().UserTimedModeBestScore().Value().BestScore, 500);

    // L held for one frame adds a tenth of the score.
    scene.game.KeyDown("L");
    scene.game.StepFrames(1);
    scene.game.KeyUp("L");
    scene.game.StepFrames(1);
    EXPECT_EQ(score.CurrentScore, aids ? 550.0f : 500.0f);

    // M clears the score and, in a timed mode, the mode's best score.
    scene.game.KeyPress("M");
    scene.game.StepFrames(2);
    EXPECT_EQ(score.CurrentScore, aids ? 0.0f : 500.0f);
    EXPECT_EQ(scene.Store().UserTimedModeBestScore().Value().BestScore, aids ? 0 : 500);

    // Backspace during a game resets the experience.
    scene.game.KeyPress("Backspace");
    scene.game.StepFrames(2);
    EXPECT_EQ(scene.Store().UserXP().Value().XPAmount, aids ? 0 : 77);
  }
}

// Worked from 250 with the aids on: X adds floor(250 / 100) = 2 and 1000, giving 1252, and W
// doubles that to 2504. No game is launched, so these keys don't need one.
TEST(CurrentScore, TheExperienceKeysAskOnlyWithTheDeveloperAids) {
  struct Case {
    bool aids;
    int32_t afterX;  // 250 + floor(250 / 100) + 1000
    int32_t afterW;  // doubled
  };
  for (const Case& c : {Case{true, 1252, 2504}, Case{false, 250, 250}}) {
    SCOPED_TRACE(c.aids ? "aids on" : "aids off");
    ScoreBoardScene scene;
    scene.game.runtime().application().SetDeveloperAids(c.aids);
    scene.Store().UserXP().SetValue({250});
    scene.game.KeyDown("X");
    scene.game.StepFrames(1);
    scene.game.KeyUp("X");
    EXPECT_EQ(scene.Store().UserXP().Value().XPAmount, c.afterX);
    scene.game.KeyDown("W");
    scene.game.StepFrames(1);
    scene.game.KeyUp("W");
    scene.game.StepFrames(1);
    EXPECT_EQ(scene.Store().UserXP().Value().XPAmount, c.afterW);
  }
}

// Each text fits its own size at first, up to 45. After the menu opens, the smallest of the four
// fitted sizes becomes the maximum of all of them, so they end up equal.
TEST(CurrentScore, TheEndGameTextsShareTheSmallestSizeAFrameAfterTheMenuOpens) {
  ScoreBoardScene scene;
  const std::vector<std::string> ids = {"EndGame/TimedMode/CurrentScoreText", "EndGame/TimedMode/CurrentScoreNameText",
                                        "EndGame/TimedMode/BestScoreText", "EndGame/TimedMode/BestScoreNameText"};
  scene.menu.Set(Transitions::MenuType::InGameMenu, Transitions::MenuType::EndGameMenu,
                 Transitions::TransitionState::Opening);
  int32_t smallest = std::numeric_limits<int32_t>::max();
  int32_t largest = 0;
  for (const std::string& id : ids) {
    EXPECT_EQ(scene.TextOf(id).MaxSize(), 45) << id;
    smallest = std::min(smallest, scene.TextOf(id).ResolvedFontSize());
    largest = std::max(largest, scene.TextOf(id).ResolvedFontSize());
  }
  // If the texts already had one size, the check below would pass without any sharing, so the test
  // stops here.
  ASSERT_LT(smallest, largest) << "the texts fit at different sizes";
  scene.game.StepFrames(2);
  for (const std::string& id : ids) {
    EXPECT_EQ(scene.TextOf(id).MaxSize(), smallest) << id;
    EXPECT_EQ(scene.TextOf(id).ResolvedFontSize(), smallest) << id;
  }
}

// Two conditions decide the hint: the mode has to be Normal, and no ball may have been shot since
// the last reset. A launch changes neither. The reset in the timed mode doesn't show it, while the
// switch back to Normal does at once.
TEST(CurrentScore, TheUsageHintShowsInTheNormalModeUntilTheFirstShotOfAGame) {
  ScoreBoardScene scene;
  auto& score = scene.Score();
  engine::GameObject& hint = scene.Object("Header/Hint");
  EXPECT_TRUE(hint.ActiveSelf()) << "the Normal mode at start";
  score.Launch();
  EXPECT_TRUE(hint.ActiveSelf());
  score.BallShot();
  EXPECT_FALSE(hint.ActiveSelf()) << "hidden from the first shot";
  scene.Hint().Launch();
  EXPECT_FALSE(hint.ActiveSelf()) << "a launch does not bring it back";
  scene.Hint().Reset();
  EXPECT_TRUE(hint.ActiveSelf()) << "back at the reset";
  scene.Mode(/*timed=*/true, /*hoover=*/true);
  EXPECT_FALSE(hint.ActiveSelf()) << "never in a timed mode";
  scene.Hint().Reset();
  EXPECT_FALSE(hint.ActiveSelf());
  scene.Mode(/*timed=*/false, /*hoover=*/true);
  EXPECT_TRUE(hint.ActiveSelf());
}

}  // namespace

namespace {

// Each case passes one bad field to the scene. Loading happens in the scene's constructor, so that
// is where the exception is expected, and its text has to name the field. ADD_FAILURE records a
// failure without throwing, so the remaining cases still run.
TEST(CurrentScore, AuthoredValuesThatCannotScoreAreRefusedWhenTheSceneLoads) {
  struct Case {
    nlohmann::json fields;
    const char* named;
  };
  for (const Case& c : std::vector<Case>{{{{"scoreDeltaPerSecond", -1.0}}, "scoreDeltaPerSecond"},
                                         {{{"scoreDeltaPerBallCaptured", -50.0}}, "scoreDeltaPerBallCaptured"},
                                         {{{"scoreTextAnimationTime", -0.3}}, "scoreTextAnimationTime"},
                                         {{{"initialScore", -5}}, "initialScore"},
                                         {{{"scoreGainTextTemplate", ""}}, "scoreGainTextTemplate"}}) {
    SCOPED_TRACE(c.named);
    try {
      ScoreBoardScene scene(c.fields);
      ADD_FAILURE() << "the scene loaded";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
  }
}

// Differs from the empty path above: this path is well formed, and only the lookup in the scene
// can tell that there is no object of that name. The error has to quote both the field and the
// path.
TEST(CurrentScore, AGainTemplatePathThatNamesNothingIsReportedWithTheField) {
  // Paths are resolved when the component wakes; a path that names nothing fails the load.
  try {
    ScoreBoardScene scene(nlohmann::json{{"scoreGainTextTemplate", "Missing"}});
    ADD_FAILURE() << "the scene loaded";
  } catch (const engine::SceneLoadError& error) {
    EXPECT_NE(std::string(error.what()).find("scoreGainTextTemplate 'Missing'"), std::string::npos) << error.what();
  }
}

}  // namespace
