/*
 * Tests when the player is asked to rate the game, what counts as an answer and what an answer
 * causes. The number of completed games and the arrival of remote configuration drive a due flag;
 * closing a rate popup or pressing the options button produces an acceptance or a refusal, which
 * is stored and weighed when the next count arrives. The fixture leaves Start to the tests, since
 * stored values, texts and configuration have to be prepared before it. The rule itself is also
 * tested directly, without a scene.
 */
#include "gameplay/rate_application/Controllers/RateApplicationController.hpp"
#include "gameplay/rate_application/Controllers/RateApplicationPopupShouldBeShownController.hpp"
#include "support/ConsentScene.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using Popups::PopupClosingReason;
using Popups::PopupTransitionState;
using testing_support::ConsentScene;
using PopupType = Velmora::Scripts::Popups::PopupType;
using Velmora::Scripts::RateApplication::RateApplicationController;
using Velmora::Scripts::RateApplication::RateApplicationPopupShouldBeShownController;

// The ends of the 32-bit range serve the cases in which the games played since the last refusal no
// longer fit into an int32_t.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr const char* kGamesKey = "total_sessions_completed";
constexpr const char* kClickedKey = "rate_application_clicked";
constexpr const char* kLastKey = "rate_application_last_submitted_session";
// The address expected whenever the texts have no row for the store page.
constexpr const char* kStore = "market://details?id=com.velmora.game";

// Start is not called here, so a test can first fill the store. RecordAnswers comes after Start in
// every test that uses it.
class RatePrompt : public ::testing::Test {
 protected:
  // Reads the flag as it stands and does not cause an evaluation, so it can show that an answer
  // alone has not changed anything yet.
  bool Due() {
    return scene.game.Resolve<RateApplicationPopupShouldBeShownController>().rateApplicationShouldBeShown.Value();
  }
  void SetGames(int32_t count) { scene.Account().TotalSessionsCompleted().SetValue({count}); }
  void RecordAnswers() {
    auto& answers = scene.game.Resolve<RateApplicationController>();
    // The controller offers acceptance and refusal as two separate streams, and rx::As selects one
    // by its message type. Counting them separately shows an answer that is sent twice or on both
    // streams.
    subscriptions.push_back(
        rx::As<User::RateApplicationAccepted>(answers).Subscribe([this](const auto&) { ++accepted; }));
    subscriptions.push_back(
        rx::As<User::RateApplicationRefused>(answers).Subscribe([this](const auto&) { ++refused; }));
  }
  void TearDown() override {
    // The handlers capture this fixture and write to its counters, so they are disposed before its
    // members are destroyed.
    for (auto& s : subscriptions) s.Dispose();
  }

  ConsentScene scene;
  int accepted = 0;
  int refused = 0;
  std::vector<rx::Subscription> subscriptions;
};

TEST_F(RatePrompt, IsDueFromTheTenthGameAndAgainTwentyGamesAfterARefusal) {
  scene.Start();
  // 50 games are well past the first threshold, so only the missing remote configuration can keep
  // the flag down. Once it has answered, the flag has to rise without a new count being set.
  SetGames(50);
  EXPECT_FALSE(Due()) << "nothing is due before remote configuration has answered";
  scene.remoteAnswered.OnNext({});
  EXPECT_TRUE(Due()) << "the count held is evaluated at once";

  struct Step {
    int32_t games;
    bool due;
  };
  SetGames(9);
  EXPECT_FALSE(Due());
  SetGames(10);
  EXPECT_TRUE(Due());
  // Refused at 10 (the real account store keeps the answer and the count).
  RecordAnswers();
  scene.Open(PopupType::RateApplicationAfterEndGameRetry);
  scene.Close(PopupClosingReason::Close);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(scene.file.Store().GetInt(kLastKey, -1), 10);
  EXPECT_TRUE(Due()) << "an answer changes the flag only at the next game";
  // The refusal was stored at 10 games and the prompt returns 20 games later: 29 - 10 = 19 is too
  // early, 30 - 10 = 20 is due. It stays due at 31 because no new answer has been given.
  for (Step step : {Step{11, false}, Step{29, false}, Step{30, true}, Step{31, true}}) {
    SetGames(step.games);
    EXPECT_EQ(Due(), step.due) << step.games;
  }
  // Accepted at 31: never again.
  scene.Open(PopupType::RateApplicationAfterEndGameNext);
  scene.Close(PopupClosingReason::Next);
  EXPECT_EQ(accepted, 1);
  // 51 is 20 games after the acceptance at 31, the point at which a refusal would bring the prompt
  // back. An acceptance has to keep it away there and at any later count tried.
  for (int32_t games : {32, 51, 1000}) {
    SetGames(games);
    EXPECT_FALSE(Due()) << games;
  }
}

TEST(RateDueRule, FollowsTheStoredAnswersAndTheThresholdsWithoutOverflow) {
  struct Case {
    int32_t games;
    bool accepted;
    int32_t last;
    int32_t min;
    int32_t frequency;
    bool due;
  };
  // With last at 0 only the minimum counts: 10 games are due although 10 - 0 is less than 20. The
  // extreme rows fail if the difference wraps in 32 bits: kMax - kMin would become -1 and look too
  // early, while kMin - kMax would become 1 and pass a frequency of kMin. The rule needs a wider
  // type for the subtraction.
  const std::vector<Case> cases{
      {9, false, 0, 10, 20, false},    {10, false, 0, 10, 20, true},         {5000, false, 0, 10, 20, true},
      {10, true, 0, 10, 20, false},    {29, false, 10, 10, 20, false},       {30, false, 10, 10, 20, true},
      {kMax, false, 0, 10, 20, true},  {kMax, false, 10, 10, 20, true},      {kMax, false, kMin, 10, 20, true},
      {kMin, false, 1, 10, 20, false}, {kMin, false, kMax, 10, kMin, false}, {kMax, true, kMin, 10, 20, false},
      {3, false, 0, 3, 20, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.games) + " games, last " + std::to_string(c.last));
    EXPECT_EQ(RateApplicationPopupShouldBeShownController::IsDue(c.games, c.accepted, c.last, c.min, c.frequency),
              c.due);
  }
}

TEST_F(RatePrompt, AStoredCountAtTheLimitGivesADefinedAnswer) {
  // Both values are in the store before Start, so they take the whole way through loading, account
  // and controller, where the table above calls only the rule. Their distance is 4294967295, which
  // does not fit into an int32_t.
  scene.file.Store().Prepare(kGamesKey, kMax);
  scene.file.Store().Prepare(kLastKey, kMin);
  scene.Start();
  scene.remoteAnswered.OnNext({});
  EXPECT_TRUE(Due());
}

TEST_F(RatePrompt, EachClosingReasonOfTheThreeRatePopupsIsAnAnswer) {
  scene.Start();
  RecordAnswers();
  struct Case {
    PopupClosingReason reason;
    bool accepts;
  };
  const std::vector<Case> cases{{PopupClosingReason::Next, true},
                                {PopupClosingReason::Accept, true},
                                {PopupClosingReason::Close, false},
                                {PopupClosingReason::Back, false},
                                {PopupClosingReason::Decline, false}};
  // All 15 combinations run on one scene, so the counters keep growing and each case compares
  // differences with the values taken before its popup opened.
  for (PopupType popup : {PopupType::RateApplicationAfterEndGameRetry, PopupType::RateApplicationAfterEndGameNext,
                          PopupType::RateApplicationAfterEndGameSplash}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(Common::EnumName(popup) + " " + Common::EnumName(c.reason));
      const int acceptedBefore = accepted;
      const int refusedBefore = refused;
      const std::size_t openedBefore = scene.urls.opened.size();
      scene.Open(popup);
      EXPECT_EQ(accepted + refused, acceptedBefore + refusedBefore) << "no answer while it is on screen";
      scene.Close(c.reason);
      EXPECT_EQ(accepted - acceptedBefore, c.accepts ? 1 : 0);
      EXPECT_EQ(refused - refusedBefore, c.accepts ? 0 : 1);
      EXPECT_EQ(scene.urls.opened.size() - openedBefore, c.accepts ? 1u : 0u) << "the store page opens on acceptance";
      // The stored flag follows the latest answer: in each round the Close after an Accept has to
      // write 0 over the 1. The default of -1 would reveal an answer that was not stored at all.
      EXPECT_EQ(scene.file.Store().GetInt(kClickedKey, -1), c.accepts ? 1 : 0);
    }
  }
}

TEST_F(RatePrompt, AMenuTransitionClosingARatePopupIsARefusalAndOtherPopupsAreNoAnswer) {
  scene.Start();
  RecordAnswers();
  scene.Open(PopupType::RateApplicationAfterEndGameSplash);
  // The menu's own transition takes the popup away without the player choosing anything. This has
  // to count as exactly one refusal, so the prompt is treated as answered.
  scene.menu.Set(Transitions::MenuType::EndGameMenu, Transitions::MenuType::SplashMenu,
                 Transitions::TransitionState::Closing);
  scene.WaitFor(PopupTransitionState::Closed);
  EXPECT_EQ(refused, 1);
  scene.menu.Set(Transitions::MenuType::EndGameMenu, Transitions::MenuType::SplashMenu,
                 Transitions::TransitionState::Done);
  for (PopupType other : {PopupType::PrivacyPolicy, PopupType::ApplicationQuit, PopupType::LevelUp}) {
    scene.Open(other);
    // Accept would be an acceptance on a rate popup, so the controller has to look at the popup's
    // type as well as at the closing reason.
    scene.Close(PopupClosingReason::Accept);
  }
  EXPECT_EQ(accepted, 0);
  EXPECT_EQ(refused, 1);
}

TEST_F(RatePrompt, TheOptionsRateButtonAcceptsOpensTheStoreAndEndsThePrompts) {
  scene.Start();
  RecordAnswers();
  scene.remoteAnswered.OnNext({});
  SetGames(10);
  ASSERT_TRUE(Due());
  // No popup is involved: the button gives the acceptance directly, with the same results of an
  // opened store page and a stored 1. The flag is checked only after game 11, because an answer
  // takes effect with the next count.
  scene.Click("OptionsMenu/RateApplicationButton");
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(scene.urls.opened, std::vector<std::string>{kStore});
  EXPECT_EQ(scene.file.Store().GetInt(kClickedKey, -1), 1);
  SetGames(11);
  EXPECT_FALSE(Due());
}

TEST_F(RatePrompt, TheAnswersAreFollowedFromTheFirstReadinessOfTheTextsOn) {
  scene.Start(/*textsReady=*/false);
  scene.Click("OptionsMenu/RateApplicationButton");
  EXPECT_TRUE(scene.urls.opened.empty());
  scene.ready.subject.OnNext(rx::Unit{});
  scene.Click("OptionsMenu/RateApplicationButton");
  // A second readiness must not subscribe again. If it did, the last press would be answered twice
  // and three addresses would be opened instead of two; the press before the first readiness opens
  // none.
  scene.ready.subject.OnNext(rx::Unit{});  // texts reloaded
  scene.Click("OptionsMenu/RateApplicationButton");
  EXPECT_EQ(scene.urls.opened, (std::vector<std::string>{kStore, kStore})) << "one answer per press";
}

TEST(RateStorePage, TheLocalisedAddressWithTheConfiguredOneAsFallback) {
  struct Case {
    std::string rows;
    bool configured;
    std::vector<std::string> opened;
  };
  // A localised address wins over the configured one, which steps in when the row is missing. A
  // row that holds something other than an address does not fall back: nothing is opened and a
  // warning names the key, as when neither source has an address.
  const std::vector<Case> cases{
      {"RateApplication_Android_URL,https://store.velmora.game/app\n", true, {"https://store.velmora.game/app"}},
      {"Other,x\n", true, {kStore}},
      {"RateApplication_Android_URL,\"\"\n", true, {kStore}},
      {"RateApplication_Android_URL,store page\n", true, {}},
      {"Other,x\n", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows + (c.configured ? " configured" : " not configured"));
    ConsentScene scene;
    // The replacement configuration holds one unrelated entry, so it has no store address to
    // offer. It has to be in place before Start.
    if (!c.configured)
      scene.config = std::make_unique<Common::Configuration::Assets::CommonConfigAsset>(
          std::vector<Common::Configuration::Assets::CommonConfigAsset::KeyValueValueUnion>{
              ConsentScene::StringEntry("Other", "x")});
    scene.SetTexts(c.rows);
    scene.Start();
    scene.Click("OptionsMenu/RateApplicationButton");
    EXPECT_EQ(scene.urls.opened, c.opened);
    if (c.opened.empty()) {
      EXPECT_TRUE(scene.game.log().Contains(logging::Level::Warning, "\"RateApplication_Android_URL\""));
    }
  }
}

TEST_F(RatePrompt, TheEndGameMenuFadesOnlyBehindTheRatePopups) {
  scene.Start();
  auto& group = scene.Get<engine::CanvasGroup>("Buttons/EndGameRoot");
  // With game time stopped, the fades have to run on real time. A quarter of a second must be
  // enough for each direction, fading out while the popup opens and back in while it closes.
  scene.game.runtime().time().SetTimeScale(0.0);
  for (PopupType popup : {PopupType::RateApplicationAfterEndGameRetry, PopupType::RateApplicationAfterEndGameNext,
                          PopupType::RateApplicationAfterEndGameSplash}) {
    SCOPED_TRACE(Common::EnumName(popup));
    scene.popups.Show(popup);
    scene.game.AdvanceRealTime(0.25);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    scene.WaitFor(PopupTransitionState::Opened);
    scene.popups.Hide(PopupClosingReason::Close);
    scene.game.AdvanceRealTime(0.25);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    scene.WaitFor(PopupTransitionState::Closed);
  }
  // These popups must leave the end game menu fully visible, even the privacy page, which fades a
  // different menu, the options.
  for (PopupType other : {PopupType::PrivacyPolicy, PopupType::GDPR, PopupType::InGameRewardedSecondChance}) {
    SCOPED_TRACE(Common::EnumName(other));
    scene.Open(other);
    scene.game.AdvanceRealTime(0.25);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    scene.Close(PopupClosingReason::Close);
  }
}

}  // namespace
