// Starting the ad service: keys before consent, consent re-applied on change, the initialised
// signal, and the interstitial auto-load.

#include "AdLayerTestSupport.hpp"

#include <algorithm>
#include <stdexcept>

namespace ads_test {
namespace {

using AdinCube::AdinCubeConsentAction;
using AdinCube::IAdinCubeInitializedStream;
using InitializedInfo = PluginsAdditions::AdinCubeAdditions::AdinCubeInitializedInfo;

// The calls that change the service, without its queries.
std::vector<std::string> Commands(const testing_support::FakeAdMediation& ads) {
  // rfind with position 0 matches only at the start of the text, so a call beginning with "Is" is
  // dropped and "SetAppKey(iOS)" is kept. Exact lists can then be compared however often the
  // service is queried.
  std::vector<std::string> out;
  std::copy_if(ads.Calls().begin(), ads.Calls().end(), std::back_inserter(out),
               [](const std::string& call) { return call.rfind("Is", 0) != 0; });
  return out;
}

// A consent action, the call it must cause as the fake records it, and the consent state the fake
// must hold afterwards.
struct ConsentCase {
  AdinCubeConsentAction action;
  std::string call;
  sdk::AdConsentState state;
};

using ServiceStart = AdLayer;

TEST_F(ServiceStart, SetsBothKeysThenAppliesEachConsentActionAndSignals) {
  const std::vector<ConsentCase> cases{
      {AdinCubeConsentAction::Accept, "SetConsentAccepted", sdk::AdConsentState::Accepted},
      {AdinCubeConsentAction::Decline, "SetConsentDeclined", sdk::AdConsentState::Declined},
      {AdinCubeConsentAction::Ask, "AskConsent", sdk::AdConsentState::Asked},
  };
  // Both forms of the initialised signal are recorded from before the start, so an early signal
  // would be noticed.
  StreamRecorder<rx::Unit> initialized(Get<IAdinCubeInitializedStream>());
  StreamRecorder<InitializedInfo> info(rx::Observable<InitializedInfo>(Get<rx::IObservable<InitializedInfo>>()));

  wantToInitialize.subject.OnNext({});
  androidKey.subject.OnNext("android-key");
  iosKey.subject.OnNext("ios-key");
  // Keys without a consent action: nothing applied, nothing signalled.
  EXPECT_EQ(Commands(ads), (std::vector<std::string>{"SetAppKey(Android)", "SetAppKey(iOS)"}));
  EXPECT_TRUE(initialized.values.empty());
  // The recorded calls name only the platform, so the key values are checked separately; swapped
  // keys would otherwise go unnoticed.
  EXPECT_TRUE(ads.AppKeyEquals(sdk::AdPlatform::Android, "android-key"));
  EXPECT_TRUE(ads.AppKeyEquals(sdk::AdPlatform::Ios, "ios-key"));

  // The list starts with the two key calls and grows by one call per action. After Decline, the
  // second case, it holds four calls and each recorder holds two signals, so every applied action
  // signals again.
  std::vector<std::string> expected = Commands(ads);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].call);
    consent.subject.OnNext(cases[i].action);
    expected.push_back(cases[i].call);
    EXPECT_EQ(Commands(ads), expected) << "the keys are set once, each action is applied once";
    EXPECT_EQ(ads.Consent(), cases[i].state);
    EXPECT_EQ(initialized.values.size(), i + 1);
    EXPECT_EQ(info.values.size(), i + 1);
  }
}

TEST_F(ServiceStart, LateSubscriberReceivesTheSignalOnceStartedAndNothingBefore) {
  StreamRecorder<rx::Unit> early(Get<IAdinCubeInitializedStream>());
  EXPECT_TRUE(early.values.empty());
  StartAds();
  // The signal is kept for those who subscribe after the start: the late recorder gets it once on
  // subscribing, and the early one must not receive it a second time.
  StreamRecorder<rx::Unit> late(Get<IAdinCubeInitializedStream>());
  EXPECT_EQ(late.values.size(), 1U);
  EXPECT_EQ(early.values.size(), 1U);
}

TEST_F(ServiceStart, ConsentBeforeTheRequestWaitsForTheRequest) {
  consent.subject.OnNext(AdinCubeConsentAction::Accept);
  androidKey.subject.OnNext("a");
  iosKey.subject.OnNext("i");
  // The unfiltered call list is checked, so not even a query may reach the service while the
  // request is missing, although consent and both keys are there.
  EXPECT_TRUE(ads.Calls().empty()) << "nothing happens before start-up asks";
}

TEST_F(ServiceStart, UnknownConsentActionRaisesAndTellsTheServiceNothing) {
  StreamRecorder<rx::Unit> initialized(Get<IAdinCubeInitializedStream>());
  wantToInitialize.subject.OnNext({});
  androidKey.subject.OnNext("a");
  iosKey.subject.OnNext("i");
  try {
    // The exception passes through OnNext to the publisher, which is why the test can catch it
    // here. FAIL returns from the test and does not throw, so the handler below cannot swallow it.
    consent.subject.OnNext(static_cast<AdinCubeConsentAction>(3));
    FAIL() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "AdinCubeConsentAction not recognised !");
  }
  // The action is rejected before any effect: consent stays as it was, nothing is signalled and
  // loading does not start.
  EXPECT_EQ(ads.Consent(), sdk::AdConsentState::NotGiven);
  EXPECT_TRUE(initialized.values.empty());
  EXPECT_EQ(ads.Count("StartInterstitialLoading"), 0);
}

using InterstitialAutoLoad = AdLayer;

TEST_F(InterstitialAutoLoad, LoadsAtFirstConsentAndOnEachReturnOfInternetOnly) {
  // Internet is available from the beginning, so the consent is the only thing the first load
  // still waits for.
  internet.available.SetValue(true);
  wantToInitialize.subject.OnNext({});
  androidKey.subject.OnNext("a");
  iosKey.subject.OnNext("i");
  EXPECT_EQ(ads.Count("StartInterstitialLoading"), 0) << "not armed before the consent";
  // Declining also starts the loading; what counts is that a consent action was applied, not which
  // one.
  consent.subject.OnNext(AdinCubeConsentAction::Decline);
  EXPECT_EQ(ads.Count("StartInterstitialLoading"), 1);

  consent.subject.OnNext(AdinCubeConsentAction::Accept);
  EXPECT_EQ(ads.Count("StartInterstitialLoading"), 1) << "a consent change does not arm it again";
  EXPECT_EQ(ads.Consent(), sdk::AdConsentState::Accepted);

  // Losing the connection starts nothing; only its return does, which takes the count from 1 to 2.
  internet.available.SetValue(false);
  EXPECT_EQ(ads.Count("StartInterstitialLoading"), 1);
  internet.available.SetValue(true);
  EXPECT_EQ(ads.Count("StartInterstitialLoading"), 2);
}

TEST_F(InterstitialAutoLoad, RetriesFiveRealSecondsAfterEachError) {
  StartAds();  // offline: no load at the consent
  ASSERT_EQ(ads.Count("StartInterstitialLoading"), 0);
  // Errors at 0, 1 and 2 seconds make retries due at 5, 6 and 7 seconds. Each error has its own
  // delay, and a later one neither cancels nor postpones an earlier one.
  ads.Fire(sdk::AdEvent::InterstitialError, "no fill");
  ads.FireAfter(1.0, sdk::AdEvent::InterstitialError, "no fill");
  ads.FireAfter(2.0, sdk::AdEvent::InterstitialError, "no fill");
  // With a time scale of zero, scaled game time stands still, so a delay measured on it would
  // never end.
  game.runtime().time().SetTimeScale(0.0);  // the retry runs on real time
  game.AdvanceRealTime(4.9);
  EXPECT_EQ(ads.Count("StartInterstitialLoading"), 0);
  // The clock goes from 4.9 to 5.1 seconds, just past the first retry; the next two steps reach
  // 6.1 and 7.1 and pass one more retry each.
  game.AdvanceRealTime(0.2);
  EXPECT_EQ(ads.Count("StartInterstitialLoading"), 1);
  game.AdvanceRealTime(1.0);
  EXPECT_EQ(ads.Count("StartInterstitialLoading"), 2);
  game.AdvanceRealTime(1.0);
  EXPECT_EQ(ads.Count("StartInterstitialLoading"), 3);
  // Ten more seconds without a new error bring no further load, so a retry does not repeat by
  // itself.
  game.AdvanceRealTime(10.0);
  EXPECT_EQ(ads.Count("StartInterstitialLoading"), 3);
}

}  // namespace
}  // namespace ads_test
