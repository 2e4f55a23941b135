/*
 * Checks the consent step of the start-up: when it asks for the consent popup, when it reports
 * that it is done, and what number ends up in the preference store. A test puts a number in the
 * store, starts the scene, subscribes to the controller's two outputs and then sends a consent
 * request. That order matters, because the scene must find the number already stored and the
 * recorders must be listening when the request comes. Tests that loop over stored numbers or texts
 * build a new scene per round and leave the fixture's own scene unstarted. The last test needs no
 * scene and checks the text form of the answers.
 */
#include "gameplay/gdpr/Controllers/GdprInitialisationController.hpp"
#include "screen_flow/consent/Models/ConsentTypeExtensions.hpp"
#include "support/ConsentScene.hpp"
#include "support/StreamRecorder.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Gdpr::ConsentType;
using Popups::PopupClosingReason;
using Popups::PopupTransitionState;
using testing_support::ConsentScene;
using PopupType = Velmora::Scripts::Popups::PopupType;
using Velmora::Scripts::Gdpr::WantToShowGdprPopup;

constexpr const char* kConsentKey = "gdpr_consent_type";

// The consent scene with the start-up answers and the popup requests recorded, each popup
// request turned into a show request for the consent popup, as the game's popup streams do.
class ConsentStep : public ::testing::Test {
 protected:
  // The number is stored before the scene starts, and the controller can be resolved only
  // afterwards. One controller publishes both the final answer and the popup request, so rx::As
  // picks which of the two is observed.
  void Start(int32_t storedConsent) {
    scene.file.Store().Prepare(kConsentKey, storedConsent);
    scene.Start();
    auto& step = scene.game.Resolve<Velmora::Scripts::Gdpr::GdprInitialisationController>();
    subscriptions.push_back(rx::As<Gdpr::GdprInitializedInfo>(step).Subscribe([this](const auto&) { ++answers; }));
    subscriptions.push_back(rx::As<WantToShowGdprPopup>(step).Subscribe([this](const auto&) {
      ++popupRequests;
      scene.popups.Show(PopupType::GDPR);
    }));
  }
  void Ask() { scene.consentRequests.OnNext({}); }
  // The fallback of -1 tells a missing key apart from a stored 0, which means that no answer was
  // given.
  int32_t StoredConsent() { return scene.file.Store().GetInt(kConsentKey, -1); }
  // The callbacks capture the fixture and change its counters, so they are cut off here, before
  // the fixture's members are destroyed.
  void TearDown() override {
    for (auto& s : subscriptions) s.Dispose();
  }

  ConsentScene scene;
  int answers = 0;
  int popupRequests = 0;
  std::vector<rx::Subscription> subscriptions;
};

struct FirstStartCase {
  PopupClosingReason reason;
  ConsentType stored;
};

class ConsentFirstStart : public ConsentStep, public ::testing::WithParamInterface<FirstStartCase> {};

TEST_P(ConsentFirstStart, AsksOnceAndAnswersWhenThePopupStartsClosing) {
  Start(0);
  Ask();
  EXPECT_EQ(popupRequests, 1);
  EXPECT_EQ(answers, 0) << "no answer while the popup is on screen";
  scene.WaitFor(PopupTransitionState::Opened);
  EXPECT_EQ(scene.Popup().CustomInfo, PopupType::GDPR);

  // No frame is stepped between this call and the checks below, so both the Closing state and the
  // answer must come from within Hide itself.
  scene.popups.Hide(GetParam().reason);
  EXPECT_EQ(scene.Popup().TransitionState, PopupTransitionState::Closing);
  EXPECT_EQ(answers, 1) << "the step goes on while the popup is still closing";
  EXPECT_EQ(StoredConsent(), static_cast<int32_t>(GetParam().stored));
  scene.WaitFor(PopupTransitionState::Closed);
  // Extra frames after Closed give a second answer or a second request time to show up.
  scene.game.StepFrames(5);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(popupRequests, 1);
}

// Close and Back lead to the same stored value. Decline is left out because it stores no answer,
// which has its own test below.
INSTANTIATE_TEST_SUITE_P(Reasons, ConsentFirstStart,
                         ::testing::Values(FirstStartCase{PopupClosingReason::Accept, ConsentType::Yes},
                                           FirstStartCase{PopupClosingReason::Close, ConsentType::Close},
                                           FirstStartCase{PopupClosingReason::Back, ConsentType::Close}));

TEST_F(ConsentStep, AStoredAnswerEndsTheStepAtOnceWithoutThePopup) {
  for (ConsentType stored : {ConsentType::No, ConsentType::Yes, ConsentType::Close}) {
    SCOPED_TRACE(Common::EnumName(stored));
    ConsentScene later;
    later.file.Store().Prepare(kConsentKey, static_cast<int32_t>(stored));
    later.Start();
    auto& step = later.game.Resolve<Velmora::Scripts::Gdpr::GdprInitialisationController>();
    int requests = 0;
    // Subscribed before the request, so a popup request could not slip by unseen. The answer is
    // subscribed to after the request on purpose, to show that it is replayed.
    auto asked = rx::As<WantToShowGdprPopup>(step).Subscribe([&](const auto&) { ++requests; });
    later.consentRequests.OnNext({});
    int lateAnswers = 0;
    auto answered = rx::As<Gdpr::GdprInitializedInfo>(step).Subscribe([&](const auto&) { ++lateAnswers; });
    EXPECT_EQ(lateAnswers, 1) << "the answer is kept for a late subscriber";
    EXPECT_EQ(requests, 0);
    later.game.StepFrames(5);
    EXPECT_EQ(later.Popup().CustomInfo, PopupType{}) << "no popup was shown";
    // Both callbacks hold references to counters local to this round, so they are disposed while
    // those counters still exist.
    asked.Dispose();
    answered.Dispose();
  }
}

TEST_F(ConsentStep, ANoStoredWhileThePopupIsUpDoesNotEndTheStep) {
  Start(0);
  Ask();
  // The consent value is set directly on the account, without closing the popup. A No that arrives
  // now leaves the step waiting, although a No already stored at start-up ends it; the Yes that
  // follows gives the one answer.
  scene.Account().GdprConsentType().SetValue(Gdpr::GdprConsentType(ConsentType::No));
  EXPECT_EQ(answers, 0);
  scene.Account().GdprConsentType().SetValue(Gdpr::GdprConsentType(ConsentType::Yes));
  EXPECT_EQ(answers, 1);
}

TEST_F(ConsentStep, AStoredNumberOutsideTheAnswersIsAskedAgainAndLogged) {
  // None of these is 0 or one of the three answers. They must be handled as if nothing had been
  // answered: one popup request, no answer yet and a warning that quotes the number.
  for (int32_t stored : {4, 7, -1}) {
    SCOPED_TRACE(stored);
    ConsentScene damaged;
    damaged.file.Store().Prepare(kConsentKey, stored);
    damaged.Start();
    auto& step = damaged.game.Resolve<Velmora::Scripts::Gdpr::GdprInitialisationController>();
    int requests = 0;
    int stepAnswers = 0;
    auto asked = rx::As<WantToShowGdprPopup>(step).Subscribe([&](const auto&) {
      ++requests;
      damaged.popups.Show(PopupType::GDPR);
    });
    auto answered = rx::As<Gdpr::GdprInitializedInfo>(step).Subscribe([&](const auto&) { ++stepAnswers; });
    EXPECT_NO_THROW(damaged.consentRequests.OnNext({}));
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(stepAnswers, 0);
    EXPECT_TRUE(damaged.game.log().Contains(
        logging::Level::Warning, "Gdpr Consent Type is not initialized correctly : " + std::to_string(stored)));

    damaged.WaitFor(PopupTransitionState::Opened);
    damaged.Close(PopupClosingReason::Accept);
    EXPECT_EQ(stepAnswers, 1);
    // The accepted popup overwrites the damaged number, so the next start would find a regular
    // answer.
    EXPECT_EQ(damaged.file.Store().GetInt(kConsentKey, -1), static_cast<int32_t>(ConsentType::Yes));
    asked.Dispose();
    answered.Dispose();
  }
}

TEST_F(ConsentStep, APopupClosedWithoutAnAnswerStoresNothingAndIsAskedForAgain) {
  Start(0);
  Ask();
  scene.WaitFor(PopupTransitionState::Opened);
  // Decline is a closing reason with no matching consent, so the store stays at 0 and the step
  // goes on waiting.
  scene.popups.Hide(PopupClosingReason::Decline);
  EXPECT_EQ(StoredConsent(), 0);
  EXPECT_TRUE(
      scene.game.log().Contains(logging::Level::Warning, "Closing reason is not valid for GdprPopup : Decline"));
  // Asked again within the publication of the closed layer, so the consent popup opens again
  // at once and no frame passes with nothing on screen.
  ASSERT_TRUE(scene.game.StepUntil([&] { return popupRequests == 2; }, 600));
  // StepUntil stops as soon as the second request is counted, so the new popup is caught in its
  // first state. The limit of 600 steps makes a missing request fail instead of hanging.
  EXPECT_EQ(scene.Popup().TransitionState, PopupTransitionState::Opening);
  EXPECT_EQ(scene.Popup().CustomInfo, PopupType::GDPR);
  scene.WaitFor(PopupTransitionState::Opened);

  // A menu transition closes the popup too: asked again.
  scene.menu.Set(Transitions::MenuType::LoadingMenu, Transitions::MenuType::SplashMenu,
                 Transitions::TransitionState::Closing);
  // The menu closes the popup with a reason of its own, which is no answer either. The third
  // request arrives while the menu is still in its Closing state, before Done is set below.
  EXPECT_EQ(scene.Popup().ClosingReason, PopupClosingReason::NotClosedByUser);
  ASSERT_TRUE(scene.game.StepUntil([&] { return popupRequests == 3; }, 600));
  scene.menu.Set(Transitions::MenuType::LoadingMenu, Transitions::MenuType::SplashMenu,
                 Transitions::TransitionState::Done);
  EXPECT_EQ(StoredConsent(), 0);
  EXPECT_EQ(answers, 0);

  scene.WaitFor(PopupTransitionState::Opened);
  scene.Close(PopupClosingReason::Close);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(StoredConsent(), static_cast<int32_t>(ConsentType::Close));
  scene.game.StepFrames(30);
  EXPECT_EQ(popupRequests, 3) << "an answered popup is not asked for again";
}

TEST_F(ConsentStep, TheToggleGoesFromCloseToNoToYes) {
  // Close is the starting point and is not returned to: three presses give No, Yes, No.
  Start(static_cast<int32_t>(ConsentType::Close));
  const std::vector<int32_t> expected{static_cast<int32_t>(ConsentType::No), static_cast<int32_t>(ConsentType::Yes),
                                      static_cast<int32_t>(ConsentType::No)};
  for (int32_t consent : expected) {
    scene.Click("Popup/PrivacyPolicy/ToggleGdprButton");
    EXPECT_EQ(StoredConsent(), consent) << "stored and saved at once";
  }
}

TEST_F(ConsentStep, TheTogglePressedBeforeAnyAnswerChangesNothingAndIsLogged) {
  for (int32_t stored : {0, 9}) {
    SCOPED_TRACE(stored);
    ConsentScene unanswered;
    unanswered.file.Store().Prepare(kConsentKey, stored);
    unanswered.Start();
    unanswered.Click("Popup/PrivacyPolicy/ToggleGdprButton");
    EXPECT_EQ(unanswered.file.Store().GetInt(kConsentKey, -1), stored);
    // The warning shows a named value by its name and any other by its digits, so 0 appears as
    // None and 9 as 9.
    EXPECT_TRUE(unanswered.game.log().Contains(
        logging::Level::Warning,
        "GDPR Consent Type was not set correctly : " + (stored == 0 ? std::string("None") : std::to_string(stored))));
  }
}

TEST_F(ConsentStep, ThePopupsPrivacyLinkOpensOnlyAnAbsoluteAddress) {
  // The first row is a full address and must be opened as written. The others are a missing key,
  // an address without a scheme and an empty text; these must open nothing and log a warning that
  // names the key.
  struct Case {
    std::string rows;
    std::vector<std::string> opened;
  };
  const std::vector<Case> cases{
      {"Privacy_Policy_Url,https://www.velmora.game/en/privacy\n", {"https://www.velmora.game/en/privacy"}},
      {"Other,x\n", {}},
      {"Privacy_Policy_Url,www.velmora.game/privacy\n", {}},
      {"Privacy_Policy_Url,\"\"\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    ConsentScene linked;
    // The texts are set before the start, so they are in place when the scene comes up.
    linked.SetTexts(c.rows);
    linked.Start();
    linked.Click("Popup/Gdpr/PrivacyPolicyButton");
    EXPECT_EQ(linked.urls.opened, c.opened);
    if (c.opened.empty()) {
      EXPECT_TRUE(linked.game.log().Contains(logging::Level::Warning, "\"Privacy_Policy_Url\""));
    }
  }
}

TEST(ConsentTypeText, NamesTheThreeAnswersAndRefusesTheRest) {
  EXPECT_EQ(Gdpr::ConsentTypeExtensions::GetStringValue(ConsentType::No), "No");
  EXPECT_EQ(Gdpr::ConsentTypeExtensions::GetStringValue(ConsentType::Yes), "Yes");
  EXPECT_EQ(Gdpr::ConsentTypeExtensions::GetStringValue(ConsentType::Close), "Close");
  for (ConsentType bad : {ConsentType::None, static_cast<ConsentType>(5)}) {
    try {
      Gdpr::ConsentTypeExtensions::GetStringValue(bad);
      // Reached only if the call returned normally. Without it, a missing exception would let the
      // test pass unnoticed.
      ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& error) {
      const std::string text = error.what();
      EXPECT_NE(text.find("Unsupported consent type"), std::string::npos);
      EXPECT_NE(text.find("source"), std::string::npos);
      EXPECT_NE(text.find(Common::EnumName(bad)), std::string::npos) << text;
    }
  }
}

}  // namespace
