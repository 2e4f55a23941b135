// Sign-in: start-up's one attempt and its replayed answer, the screen buttons that sign in on
// demand, and the end menu's board chosen by the game-mode switches. The real social installer
// runs in a scene with real buttons; the platform is the recording fake.

#include "platform/engine/Application.hpp"
#include "social/Contracts/ISocialLoginController.hpp"
#include "social/velmora_social/Constants/GPGSIds.hpp"
#include "social/velmora_social/Signals/WantToShowSocialLoginErrorPopup.hpp"

#include "SocialTestScene.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace social_test;
using Social::ISocialLoginController;
using Social::SocialInitializedInfo;
using Velmora::Scripts::Constants::GPGSIds;
using Velmora::Scripts::Social::WantToShowSocialLoginErrorPopup;

namespace {

// Puts a space after each item, the last one too, so {"achievements", "leaderboards"} becomes
// "achievements leaderboards " and an empty list becomes "". Expected strings have to carry that
// trailing space.
std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += item + " ";
  return text;
}

using Bools = std::vector<bool>;

}  // namespace

TEST_F(SocialScene, StartUpMakesOneSignInAttemptAndPublishesItsResultEitherWay) {
  // Both outcomes run inside one test and so share one fixture. Each pass therefore resets the
  // platform before Start and unloads its scene at the end.
  for (const bool succeeds : {true, false}) {
    SCOPED_TRACE(succeeds ? "sign-in succeeds" : "sign-in fails");
    ResetPlatform();
    social.signInResult = succeeds;
    Start();
    EXPECT_EQ(social.activateCalls, 1) << "the platform is activated at set-up, before any request";
    EXPECT_EQ(social.authenticateCalls, 0);

    auto& login = game.Resolve<ISocialLoginController>();
    StreamRecorder<bool> authenticated(login.UserAuthenticated());
    StreamRecorder<WantToShowSocialLoginErrorPopup> popups(
        game.Resolve<rx::IObservable<WantToShowSocialLoginErrorPopup>>());
    // The recorders subscribe before the request is published, so that the check below can tell an
    // answer given inside Publish from one that comes with a later frame.
    StreamRecorder<SocialInitializedInfo> answers(game.Resolve<rx::IObservable<SocialInitializedInfo>>());

    signInRequest.Publish();
    EXPECT_EQ(social.authenticateCalls, 1);
    EXPECT_TRUE(answers.values.empty()) << "the request returns before the platform answers";

    // One answer is expected although three frames are stepped, which gives a second answer or
    // another sign-in attempt time to show up in the counts below.
    game.StepFrames(3);
    ASSERT_EQ(answers.values.size(), 1u);
    EXPECT_EQ(answers.values[0].Authenticated, succeeds);
    // The leading false is the value the property already held when the recorder subscribed. A
    // success adds true after it, giving {false, true}.
    EXPECT_EQ(authenticated.values, succeeds ? Bools({false, true}) : Bools({false}))
        << "a failure leaves the property false without publishing it again";
    EXPECT_EQ(social.authenticateCalls, 1) << "no retry";
    EXPECT_TRUE(popups.values.empty()) << "a failed start-up sign-in shows nothing";
    EXPECT_TRUE(social.screens.empty());

    // No frame is stepped between this subscription and the check, so the value has to be handed
    // over by subscribing itself.
    StreamRecorder<SocialInitializedInfo> late(game.Resolve<rx::IObservable<SocialInitializedInfo>>());
    ASSERT_EQ(late.values.size(), 1u) << "a late subscriber still receives the answer";
    EXPECT_EQ(late.values[0].Authenticated, succeeds);

    if (engine::Application::IsDebugBuild()) {
      EXPECT_TRUE(game.log().Contains(
          logging::Level::Info, std::string("wantToInitializeSocialStream result : ") + (succeeds ? "True" : "False")));
    }
    // ResetPlatform needs the scene gone before the next pass. Clearing the log keeps this pass's
    // lines from satisfying the next pass's check.
    game.scenes().UnloadNow();
    game.log().Clear();
  }
}

TEST_F(SocialScene, EachScreenButtonOpensItsScreenSigningInFirstWhenNobodyIsSignedIn) {
  struct Case {
    const char* button;
    bool alreadySignedIn;
    bool signInSucceeds;
    const char* screens;  // what the platform was asked to show
    int signInRequests;
    size_t errorPopups;
  };
  // The table keeps only the c_str() pointer of this string, so the string must live, unchanged,
  // as long as the cases do. It ends in a space because Joined adds one.
  const std::string expertBoard = std::string("leaderboard:") + GPGSIds::leaderboard_time_attack_expert + " ";
  // Three rows for each button: signed in already, sign-in granted, sign-in refused. The signed-in
  // rows also set the sign-in to fail, so a needless request would show up as a count of 1 and a
  // popup instead of the screen.
  const std::vector<Case> cases = {
      {kAchievementsButton, true, false, "achievements ", 0, 0},
      {kAchievementsButton, false, true, "achievements ", 1, 0},
      {kAchievementsButton, false, false, "", 1, 1},
      {kBoardsButton, true, false, "leaderboards ", 0, 0},
      {kBoardsButton, false, true, "leaderboards ", 1, 0},
      {kBoardsButton, false, false, "", 1, 1},
      {kEndGameBoardButton, true, false, expertBoard.c_str(), 0, 0},
      {kEndGameBoardButton, false, true, expertBoard.c_str(), 1, 0},
      {kEndGameBoardButton, false, false, "", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.alreadySignedIn ? ", signed in" : ", not signed in") +
                 (c.signInSucceeds ? ", sign-in succeeds" : ", sign-in refused"));
    ResetPlatform();
    social.signedIn = c.alreadySignedIn;
    social.signInResult = c.signInSucceeds;
    // Both switches on select the time-attack expert board, the one named in expertBoard. The
    // other two buttons expect the same screens whatever the switches say.
    switches.Set(/*hooverOn=*/true, /*timedOn=*/true);
    Start();
    auto& login = game.Resolve<ISocialLoginController>();
    StreamRecorder<WantToShowSocialLoginErrorPopup> popups(
        game.Resolve<rx::IObservable<WantToShowSocialLoginErrorPopup>>());

    Click(c.button);
    EXPECT_EQ(Joined(social.screens), c.screens);
    EXPECT_EQ(social.authenticateCalls, c.signInRequests);
    EXPECT_EQ(popups.values.size(), c.errorPopups);
    // A player the platform already held makes no request, so the property stays false even though
    // the screen opens: with 0 requests the expected value is false. Only the rows with one
    // granted request expect true.
    EXPECT_EQ(login.UserAuthenticated().Value(), c.signInRequests == 1 && c.signInSucceeds)
        << "only an attempt's answer sets the property";
    if (engine::Application::IsDebugBuild()) {
      // Converting one side to std::string compares the text and not the two pointers. The end
      // menu's button shares the log line of the leaderboard button.
      EXPECT_TRUE(game.log().Contains(logging::Level::Info, c.button == std::string(kAchievementsButton)
                                                                ? "Trying to show Achievments"
                                                                : "Trying to show Leaderboard"));
    }
    // Several rows expect the same log line, so without the clearing a row could pass on the line
    // an earlier row left behind.
    game.scenes().UnloadNow();
    game.log().Clear();
  }
}

TEST_F(SocialScene, AfterAFailedStartUpSignInAButtonSignsInAgainAndItsSuccessIsKept) {
  social.signInResult = false;
  Start();
  auto& login = game.Resolve<ISocialLoginController>();
  // This failed request is the first of the attempts counted below, which is why the button's own
  // attempt makes the count 2.
  signInRequest.Publish();
  game.StepFrames(2);
  ASSERT_FALSE(login.UserAuthenticated().Value());

  social.signInResult = true;
  Click(kAchievementsButton);
  EXPECT_EQ(social.authenticateCalls, 2);
  EXPECT_EQ(Joined(social.screens), "achievements ");
  EXPECT_TRUE(login.UserAuthenticated().Value());

  // The platform now holds the player: the next press opens at once.
  Click(kBoardsButton);
  EXPECT_EQ(social.authenticateCalls, 2);
  EXPECT_EQ(Joined(social.screens), "achievements leaderboards ");

  // A sign-out on the platform's side is not followed by the property; the next press signs in again.
  social.signedIn = false;
  social.signInResult = false;
  EXPECT_TRUE(login.UserAuthenticated().Value());
  Click(kBoardsButton);
  EXPECT_EQ(social.authenticateCalls, 3);
  // The refused attempt is what turns the property from true to false; the sign-out alone left it
  // true.
  EXPECT_FALSE(login.UserAuthenticated().Value());
  EXPECT_EQ(Joined(social.screens), "achievements leaderboards ");
}

TEST_F(SocialScene, TheEndMenuButtonOpensTheAllTimeBoardOfTheSwitchesAtTheMomentOfThePress) {
  struct Case {
    bool hooverOn;
    bool timedOn;
    const char* board;
  };
  // With hoover on, the timed switch decides between the expert and the normal board. With hoover
  // off, the board is the same for either timed value.
  const std::vector<Case> cases = {
      {true, true, GPGSIds::leaderboard_time_attack_expert},
      {true, false, GPGSIds::leaderboard_normal},
      {false, true, GPGSIds::leaderboard_no_safety_net_hardcore},
      {false, false, GPGSIds::leaderboard_no_safety_net_hardcore},
  };
  social.signedIn = false;
  // Held answers open a gap between the press and the sign-in's result, in which the switches can
  // be changed.
  social.holdAnswers = true;
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("hoover ") + (c.hooverOn ? "on" : "off") + ", timed " + (c.timedOn ? "on" : "off"));
    social.screens.clear();
    // The sign-in released in the previous row left the player signed in. Without this the next
    // press would open its board at once, with no answer to wait for.
    social.signedIn = false;
    switches.Set(c.hooverOn, c.timedOn);
    Click(kEndGameBoardButton);
    // The switches change while the sign-in is on its way: the board is still the one pressed for.
    switches.Set(!c.hooverOn, !c.timedOn);
    // The flipped pair selects a different board in each row, so choosing the board at answer time
    // would fail here. For {true, false} the press asks for leaderboard_normal, while the flipped
    // {false, true} would give leaderboard_no_safety_net_hardcore.
    social.ReleaseAnswers();
    game.StepFrames(2);
    EXPECT_EQ(Joined(social.screens), std::string("leaderboard:") + c.board + " ");
  }
}

TEST_F(SocialScene, TheErrorPopupRequestReachesOnlyThoseListeningWhenItIsMade) {
  Start();
  social.signInResult = false;
  auto& requests = game.Resolve<rx::IObservable<WantToShowSocialLoginErrorPopup>>();
  StreamRecorder<WantToShowSocialLoginErrorPopup> early(requests);
  Click(kBoardsButton);
  ASSERT_EQ(early.values.size(), 1u);
  // Unlike the start-up answer, this request is not replayed: a listener that subscribes after the
  // press gets nothing.
  StreamRecorder<WantToShowSocialLoginErrorPopup> late(requests);
  EXPECT_TRUE(late.values.empty());
}

TEST_F(SocialScene, ASignInAnswerArrivingAfterTheSceneIsGoneIsDropped) {
  social.holdAnswers = true;
  Start();
  signInRequest.Publish();
  Click(kAchievementsButton);
  // Makes sure that both sign-ins, start-up's and the button's, are still unanswered when the
  // scene goes. Otherwise the test would pass without a late answer.
  ASSERT_EQ(social.held.size(), 2u);
  game.scenes().UnloadNow();
  social.ReleaseAnswers();
  game.StepFrames(2);
  EXPECT_TRUE(social.screens.empty());
  // A late answer must not only open no screen, it must also leave no error in the log.
  EXPECT_EQ(game.log().Count(logging::Level::Error), 0u);
}

TEST_F(SocialScene, ALoginCallbackAlreadySeesItsAnswerInUserAuthenticated) {
  Start();
  auto& login = game.Resolve<ISocialLoginController>();
  std::vector<bool> seenInCallback;
  // The answers alternate so that the property, false at first, has to change on each pass. A
  // callback that ran before the property was set would record {false, true, false} instead of
  // {true, false, true}.
  for (const bool succeeds : {true, false, true}) {
    social.signInResult = succeeds;
    // The callback refers to locals of this test and of this pass, so its answer has to arrive
    // before the pass ends; the frame stepped below brings it.
    login.TryLoginAndCallMethod([&](bool result) {
      EXPECT_EQ(result, succeeds);
      seenInCallback.push_back(login.UserAuthenticated().Value());
    });
    game.StepFrames(1);
  }
  // Comparing the whole list also catches a callback that never ran or ran twice, which the check
  // inside the callback cannot notice.
  EXPECT_EQ(seenInCallback, Bools({true, false, true}));
}
