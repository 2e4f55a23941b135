#include "platform/sdk/social/DesktopSocial.hpp"

#include "SdkTestSupport.hpp"
#include "platform/engine/Runtime.hpp"
#include "support/RecordingLogSink.hpp"
#include "support/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace sdk {
namespace {

// The instances a test makes are its locals, so they are gone before the runtime and the folder
// they were built with.
class DesktopSocialTest : public ::testing::Test {
 protected:
  // Each call opens the same folder again, which is how the tests imitate a restart.
  std::unique_ptr<DesktopSocial> Make(DesktopSocialOptions options = {}) {
    return std::make_unique<DesktopSocial>(runtime, folder.Path(), options);
  }
  // Activates and signs in, then runs the frames until the answer.
  void SignIn(DesktopSocial& social) {
    // Must come before signing in; the "NotActivated" case shows that the answer is false
    // otherwise.
    social.Activate();
    social.Authenticate({});
    runtime.RunFrames(60);
    // A failed ASSERT leaves only this helper. The test that called it goes on.
    ASSERT_TRUE(social.IsLocalPlayerAuthenticated());
  }
  bool Report(DesktopSocial& social, const std::string& id, double percent) {
    // The optional tells "not answered yet" apart from "answered false".
    std::optional<bool> result;
    social.ReportProgress(id, percent, [&](bool taken) { result = taken; });
    EXPECT_FALSE(result.has_value()) << "answered inside the call";
    runtime.Step();
    EXPECT_TRUE(result.has_value());
    // A missing answer counts as a refusal, after the expectation above has already failed.
    return result.value_or(false);
  }
  bool Submit(DesktopSocial& social, const std::string& id, int64_t score) {
    std::optional<bool> result;
    social.ReportScore(score, id, [&](bool taken) { result = taken; });
    EXPECT_FALSE(result.has_value()) << "answered inside the call";
    runtime.Step();
    EXPECT_TRUE(result.has_value());
    return result.value_or(false);
  }
  // Returns nothing if no answer came, so callers should check the result before they look inside
  // it.
  std::optional<BoardLoadResult> Load(DesktopSocial& social, const std::string& id) {
    std::optional<BoardLoadResult> result;
    social.LoadBoard({id}, [&](const BoardLoadResult& r) { result = r; });
    EXPECT_FALSE(result.has_value()) << "answered inside the call";
    runtime.Step();
    return result;
  }

  testing_support::ScratchFolder folder;
  engine::Runtime runtime;
};

struct SignInCase {
  const char* name;
  bool activate;
  bool succeeds;
  double delaySeconds;
  bool expected;
  double answeredBySeconds;  // real time after the call
};

class DesktopSocialSignInTest : public DesktopSocialTest, public ::testing::WithParamInterface<SignInCase> {};

// Whatever the delay, there must be exactly one answer, and the signed-in flag must already match
// it when the callback runs.
TEST_P(DesktopSocialSignInTest, AnswersOnceWithinItsBound) {
  const auto& c = GetParam();
  auto social = Make({c.succeeds, c.delaySeconds, 0.0});
  if (c.activate) social->Activate();
  int answers = 0;
  // Starts as the opposite of what is expected, so a callback that never runs cannot pass.
  bool result = !c.expected;
  social->Authenticate([&](bool signedIn) {
    ++answers;
    result = signedIn;
    EXPECT_EQ(social->IsLocalPlayerAuthenticated(), signedIn) << "flag set before the callback";
  });
  EXPECT_EQ(answers, 0) << "answered inside the call";
  runtime.SetFrameDeltaSeconds(0.1);
  // Rounds up to whole frames and adds one for the answer itself: 0.3 seconds at 0.1 a frame gives
  // 3 + 1 = 4 frames, no delay gives 1.
  const auto frames = static_cast<int64_t>(std::ceil(c.answeredBySeconds / 0.1)) + 1;
  runtime.RunFrames(frames);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(result, c.expected);
  EXPECT_EQ(social->IsLocalPlayerAuthenticated(), c.expected);
  // The player's id is present exactly when the sign-in succeeded.
  EXPECT_EQ(social->LocalPlayerId().empty(), !c.expected);
  // Twenty more seconds of frames, to catch a second answer.
  runtime.RunFrames(200);
  EXPECT_EQ(answers, 1);
}

// A delay of 1e6 seconds would not end within the test, and NaN compares false with any elapsed
// time. In both cases only the upper bound can bring the answer.
INSTANTIATE_TEST_SUITE_P(Cases, DesktopSocialSignInTest,
                         ::testing::Values(SignInCase{"Succeeds", true, true, 0.3, true, 0.3},
                                           SignInCase{"Fails", true, false, 0.3, false, 0.3},
                                           SignInCase{"NotActivated", false, true, 0.3, false, 0.0},
                                           SignInCase{"TooSlowAnswersFalseAtTheBound", true, true, 1e6, false,
                                                      DesktopSocial::kMaxAnswerSeconds},
                                           SignInCase{"NaNDelayAnswersFalseAtTheBound", true, true, std::nan(""), false,
                                                      DesktopSocial::kMaxAnswerSeconds},
                                           SignInCase{"ZeroDelay", true, true, 0.0, true, 0.0}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(DesktopSocialTest, TheSignInResultCanBeChangedBetweenAttempts) {
  auto social = Make({false, 0.0, 0.0});
  social->Activate();
  std::vector<bool> results;
  social->Authenticate([&](bool r) { results.push_back(r); });
  runtime.Step();
  // Takes effect on the same instance; the second attempt needs no new activation.
  social->SetSignInResult(true);
  social->Authenticate([&](bool r) { results.push_back(r); });
  runtime.Step();
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST_F(DesktopSocialTest, ReportsAndLoadsFailWhileNobodyIsSignedIn) {
  // Activated but not signed in, so the refusals below come from the missing player alone.
  auto social = Make();
  social->Activate();
  EXPECT_FALSE(Report(*social, "achievement_a", 100.0));
  EXPECT_FALSE(Submit(*social, "board_a", 10));
  const auto load = Load(*social, "board_a");
  ASSERT_TRUE(load.has_value());
  EXPECT_FALSE(load->loaded);
  // A refused report must leave no trace in the store.
  EXPECT_TRUE(social->Store().Achievements().empty());
  EXPECT_TRUE(social->Store().Boards().empty());
}

TEST_F(DesktopSocialTest, ProgressIsClampedKeptAtItsBestAndBadReportsAreRefused) {
  auto social = Make();
  SignIn(*social);
  struct Step {
    const char* id;
    double percent;
    bool taken;
    // Empty if nothing may be stored under the id.
    std::optional<double> stored;
  };
  // The steps build on each other through one store. Values are clamped to 0 to 100, so 250
  // becomes 100 and -5 becomes 0. A lower value such as 10 after 24.69 is accepted but changes
  // nothing, whereas NaN and an empty id are refused.
  const std::vector<Step> steps{
      {"achievement_a", 24.69000071287155, true, 24.69000071287155},
      {"achievement_a", 10.0, true, 24.69000071287155},  // never goes down
      {"achievement_a", 250.0, true, 100.0},
      {"achievement_b", -5.0, true, 0.0},
      {"achievement_c", std::nan(""), false, std::nullopt},
      {"", 50.0, false, std::nullopt},
  };
  for (const auto& step : steps) {
    EXPECT_EQ(Report(*social, step.id, step.percent), step.taken) << step.id << " " << step.percent;
    EXPECT_EQ(social->Store().AchievementPercent(step.id), step.stored) << step.id << " " << step.percent;
  }
}

TEST_F(DesktopSocialTest, TheBoardEntryIsTheBestScoreAndAbsentBeforeAnyScore) {
  auto social = Make();
  SignIn(*social);
  // A board without scores still loads successfully; only the player's entry is absent.
  auto load = Load(*social, "board_normal");
  ASSERT_TRUE(load.has_value());
  EXPECT_TRUE(load->loaded);
  EXPECT_FALSE(load->playerEntry.has_value());

  EXPECT_TRUE(Submit(*social, "board_normal", 9'000));
  // A lower score is taken, yet the entry stays at 9,000.
  EXPECT_TRUE(Submit(*social, "board_normal", 3'000));
  // The largest 64-bit score has to come back exactly, which a detour through a double would not
  // allow.
  EXPECT_TRUE(Submit(*social, "board_big", std::numeric_limits<int64_t>::max()));
  EXPECT_FALSE(Submit(*social, "", 1));
  EXPECT_EQ(Load(*social, "board_normal")->playerEntry, 9'000);
  EXPECT_EQ(Load(*social, "board_big")->playerEntry, std::numeric_limits<int64_t>::max());
}

TEST_F(DesktopSocialTest, PlayerAchievementsAndScoresSurviveAReopen) {
  std::string player;
  {
    auto social = Make();
    SignIn(*social);
    player = social->LocalPlayerId();
    EXPECT_TRUE(Report(*social, "achievement_a", 40.0));
    EXPECT_TRUE(Submit(*social, "board_a", 1'234));
  }
  auto reopened = Make();
  // Needed before the comparison, since the id is empty until the player is signed in.
  SignIn(*reopened);
  EXPECT_EQ(reopened->LocalPlayerId(), player);
  EXPECT_EQ(reopened->Store().AchievementPercent("achievement_a"), 40.0);
  EXPECT_EQ(Load(*reopened, "board_a")->playerEntry, 1'234);
}

TEST_F(DesktopSocialTest, ADamagedDatabaseIsKeptAsideAndReplaced) {
  folder.Write(DesktopSocial::kFileName, "this is not a database, just text that is long enough to matter");
  // In place before the instance is made, so that an error logged while the file is opened is
  // caught.
  testing_support::RecordingLogSink log;
  auto social = Make();
  SignIn(*social);
  // Shows that the replacement takes scores in the same run.
  EXPECT_TRUE(Submit(*social, "board_a", 5));
  EXPECT_TRUE(std::filesystem::exists(folder / (std::string(DesktopSocial::kFileName) + ".corrupt")));
  EXPECT_TRUE(log.Contains(logging::Level::Error, DesktopSocial::kFileName));
}

TEST_F(DesktopSocialTest, AnswersOfASocialGoneMeanwhileAreDropped) {
  auto social = Make();
  SignIn(*social);
  bool answered = false;
  social->ReportScore(1, "board_a", [&](bool) { answered = true; });
  // Destroyed while the answer is still waiting for its frame. The queued work must neither call
  // back nor touch the instance that is gone.
  social.reset();
  runtime.RunFrames(5);
  EXPECT_FALSE(answered);
}

TEST_F(DesktopSocialTest, ScreensAreRecordedAndListWhatIsStored) {
  testing_support::RecordingLogSink log;
  auto social = Make();
  SignIn(*social);
  EXPECT_TRUE(Report(*social, "achievement_a", 100.0));
  EXPECT_TRUE(Submit(*social, "board_a", 77));
  social->ShowAchievementsUI();
  social->ShowLeaderboardsUI();
  social->ShowLeaderboardUI("board_a", BoardTimeScope::AllTime);
  // Screens are listed in the order they were shown, a single leaderboard with its id after the
  // colon.
  EXPECT_EQ(social->ShownScreens(), (std::vector<std::string>{"achievements", "leaderboards", "leaderboard:board_a"}));
  // The screens log the stored values, percentages with one decimal.
  EXPECT_TRUE(log.Contains(logging::Level::Info, "achievement_a 100.0%"));
  EXPECT_TRUE(log.Contains(logging::Level::Info, "board_a 77"));
}

}  // namespace
}  // namespace sdk
