// The interstitial gate: every question counts, an interstitial is allowed after the minimum
// delay or enough questions within it, and only from the minimum level on; a completed
// interstitial resets the count and the clock, an error does not.

#include "AdRulesTestSupport.hpp"

#include "gameplay/ads/Contracts/IInterstitialAllowedService.hpp"
#include "gameplay/ads/Controllers/InterstitialAllowedController.hpp"
#include "services/velmora_remote_config/Helpers/RemoteConfigKeys.hpp"

namespace ad_rules_test {
namespace {

using Keys = Velmora::Scripts::RemoteConfig::RemoteConfigKeys;
using Velmora::Scripts::Ad::IInterstitialAllowedService;
using Velmora::Scripts::Ad::InterstitialAllowedController;

// A path whose switch is on by default.
constexpr std::string_view kPathOn = Keys::AdInterstitialEndGameToSplashEnabled;

class Gate : public AdRules {
 protected:
  IInterstitialAllowedService& Service() { return Resolve<IInterstitialAllowedService>(); }
  InterstitialAllowedController& Controller() { return Resolve<InterstitialAllowedController>(); }
  std::vector<bool> Ask(int times, std::string_view key = kPathOn) {
    std::vector<bool> answers;
    for (int i = 0; i < times; ++i) answers.push_back(Service().CanShowInterstitialWithConfigKey(key));
    return answers;
  }
  // An interstitial is asked for and ends with `event`.
  void InterstitialEnds(sdk::AdEvent event) {
    wantToShowInterstitial.subject.OnNext({});
    ads.Fire(event, event == sdk::AdEvent::InterstitialError ? "failed" : "");
    game.StepFrames(2);
  }
};

struct GateCase {
  const char* name;
  int32_t levelIndex;    // -1: the progression is not known yet
  bool pathOn;           // the path's remote switch
  double secondsBefore;  // real time between start-up and the first question
  std::vector<bool> answers;
  int32_t attempts;  // counted questions afterwards
};

class GateAnswers : public Gate, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateAnswers, FollowTheDelayTheAttemptsAndTheLevel) {
  const GateCase& c = GetParam();
  Start();
  if (!c.pathOn) SetRemote({{std::string(kPathOn), false}});
  SetLevelIndex(c.levelIndex);
  game.AdvanceRealTime(c.secondsBefore);
  EXPECT_EQ(Ask(static_cast<int>(c.answers.size())), c.answers);
  EXPECT_EQ(Controller().ShowAttempts.Value(), c.attempts);
}

INSTANTIATE_TEST_SUITE_P(
    Defaults, GateAnswers,
    ::testing::Values(
        GateCase{"path_off_never_counts", 10, false, 0.0, {false, false, false, false, false, false}, 0},
        GateCase{"level_5_fifth_question_within_the_delay", 4, true, 1.0, {false, false, false, false, true, true}, 6},
        GateCase{"level_9_after_the_delay_at_once", 8, true, 91.0, {true, true}, 2},
        GateCase{"below_the_level_counted_but_refused", 3, true, 1.0, {false, false, false, false, false, false}, 6},
        GateCase{"below_the_level_after_the_delay", 3, true, 91.0, {false}, 1},
        GateCase{"progression_not_known_is_level_0", -1, true, 91.0, {false, false, false, false, false}, 5}),
    [](const ::testing::TestParamInfo<GateCase>& tested) { return std::string(tested.param.name); });

TEST_F(Gate, ReachingTheLevelWithTheCountAtItsMaximumAllowsAtOnce) {
  Start();
  SetLevelIndex(2);
  EXPECT_EQ(Ask(5), std::vector<bool>(5, false));
  SetLevelIndex(4);  // level 5 reached
  EXPECT_EQ(Ask(1), std::vector<bool>{true});
}

TEST_F(Gate, ACompletedInterstitialResetsTheCountAndTheClockAnErrorDoesNot) {
  internet.available.SetValue(true);
  ads.SetInterstitialReady(true);
  Start();
  StartAds();
  SetLevelIndex(6);
  game.AdvanceRealTime(95.0);
  EXPECT_EQ(Ask(1), std::vector<bool>{true});

  InterstitialEnds(sdk::AdEvent::InterstitialError);
  EXPECT_EQ(Controller().ShowAttempts.Value(), 1) << "an error changes nothing";
  EXPECT_EQ(Ask(1), std::vector<bool>{true}) << "so the next question may answer true at once";

  InterstitialEnds(sdk::AdEvent::InterstitialHidden);  // completed
  EXPECT_EQ(Controller().ShowAttempts.Value(), 0);
  EXPECT_GE(Controller().LastShowTime.Value(), 95.0f) << "the clock restarts at the completion";
  EXPECT_EQ(Ask(5), (std::vector<bool>{false, false, false, false, true})) << "a fresh delay, a fresh count";
}

TEST_F(Gate, FollowsTheRemoteDelayAttemptsAndLevel) {
  Start();
  SetRemote({{std::string(Keys::AdInterstitialMinDelay), 10.0},
             {std::string(Keys::AdInterstitialMaxAttemptsInDelay), int64_t{50}},
             {std::string(Keys::AdInterstitialMinLevelToShow), int64_t{1}},
             {std::string(kPathOn), true}});
  SetLevelIndex(0);  // level 1
  EXPECT_EQ(Ask(3), std::vector<bool>(3, false));
  game.AdvanceRealTime(10.5);
  EXPECT_EQ(Ask(1), std::vector<bool>{true});
}

}  // namespace
}  // namespace ad_rules_test
