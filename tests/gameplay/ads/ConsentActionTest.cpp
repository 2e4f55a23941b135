// The consent action given to the ad service: from each consent-step signal on, the stored
// consent mapped (No: Decline; Yes, Close: Accept), every change applied again; a stored value
// that is no answer gives no action and a log line instead of an error.

#include "AdRulesTestSupport.hpp"

#include "support/RecordingLogSink.hpp"

namespace ad_rules_test {
namespace {

using Action = AdinCube::AdinCubeConsentAction;
using Consent = Gdpr::ConsentType;

class ConsentAction : public AdRules {
 protected:
  rx::Observable<Action> Actions() {
    return rx::Observable<Action>(Resolve<AdinCube::IAdinCubeUserConsentActionStream>());
  }
  // Changes the stored consent without signalling the consent step, unlike StartAds, so a test can
  // tell the two causes apart.
  void Store(Consent consent) { account.consent.SetValue(Gdpr::GdprConsentType(consent)); }
};

TEST_F(ConsentAction, MapsTheStoredConsentFromTheConsentStepOnAndAppliesEachChange) {
  struct Step {
    Consent stored;
    std::vector<Action> added;
  };
  // Close is followed by Yes although both map to Accept, and each adds an action. Unlike banner
  // visibility, equal results in a row are not dropped, so the five steps end with six actions,
  // counting the one from the consent step.
  const std::vector<Step> steps{
      {Consent::No, {Action::Decline}}, {Consent::Close, {Action::Accept}}, {Consent::Yes, {Action::Accept}},
      {Consent::No, {Action::Decline}}, {Consent::Yes, {Action::Accept}},
  };
  Start();
  StreamRecorder<Action> actions(Actions());
  // Stored before the step answers, this value is not lost: the signal below turns it into the
  // first Accept.
  Store(Consent::Yes);
  EXPECT_TRUE(actions.values.empty()) << "nothing before the consent step has answered";
  consentStep.subject.OnNext({});
  std::vector<Action> expected{Action::Accept};
  EXPECT_EQ(actions.values, expected);
  for (const Step& step : steps) {
    SCOPED_TRACE(Common::EnumName(step.stored));
    Store(step.stored);
    expected.insert(expected.end(), step.added.begin(), step.added.end());
    EXPECT_EQ(actions.values, expected);
  }
}

TEST_F(ConsentAction, TheAdServiceIsToldEachAction) {
  Start();
  StartAds(Consent::Yes);
  Store(Consent::No);
  Store(Consent::Close);
  const std::vector<std::string> expected{"SetConsentAccepted", "SetConsentDeclined", "SetConsentAccepted"};
  std::vector<std::string> told;
  // A search from the end limited to position 0 matches only at the start of the text, so this
  // keeps the consent calls, in order, and skips whatever else the ad layer asked of the service.
  for (const std::string& call : ads.Calls())
    if (call.rfind("SetConsent", 0) == 0) told.push_back(call);
  EXPECT_EQ(told, expected);
}

TEST_F(ConsentAction, AStoredValueThatIsNoAnswerGivesNoActionAndALogLine) {
  Start();
  StreamRecorder<Action> actions(Actions());
  // The cast gives a number that is none of the answers used here, as a damaged stored value
  // might. Both rounds use one subscription, so the second also shows that the first did not end
  // it.
  for (Consent stored : {Consent::None, static_cast<Consent>(7)}) {
    SCOPED_TRACE(Common::EnumName(stored));
    // Clearing first means the line found below was written in this round.
    game.log().Clear();
    Store(stored);
    EXPECT_NO_THROW(consentStep.subject.OnNext({}));
    EXPECT_TRUE(actions.values.empty());
    EXPECT_TRUE(actions.errors.empty());
    EXPECT_TRUE(game.log().Contains(logging::Level::Error,
                                    "Trying to Convert an unhandled ConsentType Value : " + Common::EnumName(stored)));
  }
  // An observable that has reported an error delivers nothing more, so a Decline arriving here
  // proves that the bad values were handled inside the stream.
  Store(Consent::No);
  EXPECT_EQ(actions.values, std::vector<Action>{Action::Decline}) << "the stream goes on with the next answer";
}

}  // namespace
}  // namespace ad_rules_test
