// Interstitials: readiness, showing on request, and exactly one result per request: the first
// of its closed or failed events (Error for a request that showed nothing).

#include "AdLayerTestSupport.hpp"

namespace AdinCube {
// How test failures print a result.
inline void PrintTo(AdinCubeInterstitialResultType r, std::ostream* out) {
  *out << Common::EnumTraits<AdinCubeInterstitialResultType>::names[static_cast<std::size_t>(r)].second;
}
}  // namespace AdinCube

namespace ads_test {
namespace {

using AdinCube::AdinCubeInterstitialResultType;
using AdinCube::IAdinCubeInterstitialResultStream;
using AdinCube::IIsInterstitialReadyController;
using AdinCube::IIsInterstitialReadyStream;
using R = AdinCubeInterstitialResultType;
using sdk::AdEvent;

class Interstitials : public AdLayer {
 protected:
  // Reads the controller's current value, so a change of connection or a request must show at
  // once, without a frame being stepped.
  bool Ready() { return Get<IIsInterstitialReadyController>().IsInterstitialReady().Value(); }
  void Request() { wantToShowInterstitial.subject.OnNext({}); }
  rx::Observable<R> Results() { return rx::Observable<R>(Get<IAdinCubeInterstitialResultStream>()); }
};

TEST_F(Interstitials, ReadinessFollowsLoadsInternetAndRequests) {
  internet.available.SetValue(true);
  StreamRecorder<bool> published(rx::Observable<bool>(Get<IIsInterstitialReadyStream>()));
  Deliver(AdEvent::InterstitialCached);
  EXPECT_FALSE(Ready()) << "a load before the service started is not counted";

  StartAds();
  EXPECT_FALSE(Ready());
  Deliver(AdEvent::InterstitialCached);
  EXPECT_TRUE(Ready());

  internet.available.SetValue(false);
  EXPECT_FALSE(Ready());
  internet.available.SetValue(true);
  EXPECT_TRUE(Ready()) << "losing the connection does not forget the loaded ad";

  ads.SetInterstitialReady(false);  // the service disagrees: nothing is shown, readiness still drops
  Request();
  EXPECT_FALSE(Ready());
  // Losing and regaining the connection works readiness out again. Had the request only published
  // false and kept the loaded ad on record, this would bring back true, as it did above.
  internet.available.SetValue(false);
  internet.available.SetValue(true);
  EXPECT_FALSE(Ready()) << "a request clears the loaded ad";
  EXPECT_EQ(ads.Count("ShowInterstitial"), 0);

  // Only changes are published: false on subscribing, true on the load, false and true around the
  // lost connection, false on the request. The second loss of connection adds nothing, since
  // readiness was false already.
  EXPECT_EQ(published.values, (std::vector<bool>{false, true, false, true, false}));
}

TEST_F(Interstitials, ShowsOncePerRequestOnlyWhenOnlineAndTheServiceHasOne) {
  struct Case {
    const char* name;
    bool online;
    bool serviceReady;
    int shows;
  };
  const std::vector<Case> cases{
      {"online and ready", true, true, 1},
      {"offline", false, true, 0},
      {"service without an ad", true, false, 0},
  };
  StartAds();
  consent.subject.OnNext(Consent::Decline);  // a second initialised signal must not double the shows
  // Count is a running total, so the expected value is summed too: it stays at 1 through all three
  // cases, and a show in the offline case would make it 2.
  int shown = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    internet.available.SetValue(c.online);
    ads.SetInterstitialReady(c.serviceReady);
    Request();
    shown += c.shows;
    EXPECT_EQ(ads.Count("ShowInterstitial"), shown);
  }
}

// Connection and ad are both in place, which leaves the missing start as the sole reason for not
// showing.
TEST_F(Interstitials, ShowsNothingBeforeTheServiceStarted) {
  internet.available.SetValue(true);
  ads.SetInterstitialReady(true);
  Request();
  EXPECT_EQ(ads.Count("ShowInterstitial"), 0);
}

TEST_F(Interstitials, EachRequestGetsOneResultTheFirstOfItsEvents) {
  struct Case {
    const char* name;
    std::vector<AdEvent> events;  // delivered after the request, one a frame
    R expected;
  };
  const std::vector<Case> cases{
      {"closed, then a late load error", {AdEvent::InterstitialHidden, AdEvent::InterstitialError}, R::Completed},
      {"failed, then closed", {AdEvent::InterstitialError, AdEvent::InterstitialHidden}, R::Error},
      {"closed twice", {AdEvent::InterstitialHidden, AdEvent::InterstitialHidden}, R::Completed},
  };
  internet.available.SetValue(true);
  ads.SetInterstitialReady(true);
  StartAds();
  StreamRecorder<R> results(Results());
  // The connection is up and the service has started, so it is the missing request that keeps
  // these two events from becoming results.
  Deliver(AdEvent::InterstitialError, "before any request");
  Deliver(AdEvent::InterstitialHidden);
  EXPECT_TRUE(results.values.empty()) << "nothing before the first request";

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    results.values.clear();
    Request();
    for (AdEvent event : c.events) Deliver(event, event == AdEvent::InterstitialError ? "load failed" : "");
    // Extra frames give a wrong second result time to arrive. In the first case the late load
    // error must neither follow Completed with an Error nor be kept for the next request.
    game.StepFrames(3);
    EXPECT_EQ(results.values, (std::vector<R>{c.expected}));
  }

  results.values.clear();
  // Joins after three answered requests; the single value it holds below shows that old results
  // are not replayed.
  StreamRecorder<R> second(Results());
  Request();
  Deliver(AdEvent::InterstitialHidden);
  EXPECT_EQ(second.values, (std::vector<R>{R::Completed})) << "shared: a later subscriber sees later results";
  // This is the fourth request on the same recorder: a listener left over from each earlier one
  // would turn the one Hidden event into several results.
  EXPECT_EQ(results.values, (std::vector<R>{R::Completed})) << "a new request does not double the listening";
}

TEST_F(Interstitials, ARequestThatShowsNothingAnswersErrorOnALaterFrame) {
  struct Case {
    const char* name;
    bool online;
    bool serviceReady;
  };
  // Each case breaks one of the two conditions, so either alone must be enough for an Error.
  const std::vector<Case> cases{{"offline", false, true}, {"service without an ad", true, false}};
  StartAds();
  StreamRecorder<R> results(Results());
  std::size_t expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    internet.available.SetValue(c.online);
    ads.SetInterstitialReady(c.serviceReady);
    Request();
    EXPECT_EQ(results.values.size(), expected) << "not inside the request";
    game.StepFrames(2);
    ++expected;
    ASSERT_EQ(results.values.size(), expected);
    EXPECT_EQ(results.values.back(), R::Error);
  }
  // The counterpart: with both conditions met no Error may come by itself, so the count stays at 2
  // after three more frames.
  internet.available.SetValue(true);
  ads.SetInterstitialReady(true);
  Request();
  game.StepFrames(3);
  EXPECT_EQ(results.values.size(), expected) << "a shown ad waits for its own events";
}

// The result stream has to answer even without a started service. The second half checks that the
// start ends this: the next request stays open for three frames and takes its result from the
// Hidden event.
TEST_F(Interstitials, ARequestBeforeTheServiceStartedAnswersErrorOnALaterFrame) {
  internet.available.SetValue(true);
  ads.SetInterstitialReady(true);
  StreamRecorder<R> results(Results());
  Request();
  EXPECT_TRUE(results.values.empty()) << "not inside the request";
  game.StepFrames(2);
  EXPECT_EQ(results.values, (std::vector<R>{R::Error}));
  EXPECT_EQ(ads.Count("ShowInterstitial"), 0);

  StartAds();
  Request();
  game.StepFrames(3);
  EXPECT_EQ(results.values.size(), 1U) << "once started, a shown ad waits for its own events";
  Deliver(AdEvent::InterstitialHidden);
  EXPECT_EQ(results.values, (std::vector<R>{R::Error, R::Completed}));
}

TEST_F(Interstitials, ANewRequestDropsTheNotShownAnswerOfTheOneItReplaces) {
  StartAds();
  internet.available.SetValue(true);
  StreamRecorder<R> results(Results());
  ads.SetInterstitialReady(false);
  Request();  // shows nothing: its Error would come next frame
  ads.SetInterstitialReady(true);
  // No frame is stepped between the two requests, so the first Error is still pending when its
  // request is replaced. A frame in between would let it out.
  Request();  // replaces it, and is shown
  game.StepFrames(3);
  EXPECT_TRUE(results.values.empty()) << "the shown ad's result is its own, not the replaced request's Error";
  Deliver(AdEvent::InterstitialHidden);
  EXPECT_EQ(results.values, (std::vector<R>{R::Completed}));
}

TEST_F(Interstitials, RequestsThatShowNothingLeaveNoSubscriptionBehind) {
  StartAds();
  auto& controller = Get<AdinCube::AdInCubeInterstitialController>();
  // Taken after the start, so the layer's standing subscriptions are part of the baseline. A leak
  // of one per request would end at held + 1000.
  const std::size_t held = controller.HeldSubscriptionCount();
  StreamRecorder<R> results(Results());
  for (int i = 0; i < 1000; ++i) {
    Request();  // offline: nothing shown
    // Each request gets its Error before the next one comes; otherwise the next would replace it
    // and fewer than 1000 results would arrive.
    game.StepFrames(2);
  }
  EXPECT_EQ(results.values.size(), 1000U);
  EXPECT_EQ(controller.HeldSubscriptionCount(), held);
}

// Presses H after a request, then E after a second request; returns the interstitial results
// and the rewarded error and hidden counts the keys produced.
struct Emulated {
  std::vector<R> results;
  std::size_t rewardedErrors = 0;
  std::size_t rewardedHidden = 0;
};

class EmulationKeys : public Interstitials {
 protected:
  Emulated PressHThenE(bool developerAids) {
    game.runtime().application().SetDeveloperAids(developerAids);
    StartAds();
    StreamRecorder<R> results(Results());
    StreamRecorder<std::string> errors(rx::Observable<std::string>(Get<AdinCube::IAdinCubeRewardedErrorStream>()));
    StreamRecorder<rx::Unit> hidden(rx::Observable<rx::Unit>(Get<AdinCube::IAdinCubeRewardedHiddenStream>()));
    // Both requests must really be shown. One that shows nothing answers Error by itself, which
    // would break the empty list expected without the aids and could pass for the E key's Error
    // with them.
    internet.available.SetValue(true);
    ads.SetInterstitialReady(true);
    Request();
    game.KeyPress("H");
    game.StepFrames(2);
    // H has used up the first request's single result, so E needs a second request to answer.
    Request();
    game.KeyPress("E");
    game.StepFrames(2);
    EXPECT_TRUE(errors.values.empty() || errors.values.front() == "Emulated Error");
    return {results.values, errors.values.size(), hidden.values.size()};
  }
};

// The keys act on both kinds of ad: H completes the interstitial and raises rewarded hidden, E
// gives an error on each. Counts of exactly 1 show that neither event is raised twice.
TEST_F(EmulationKeys, GiveResultsAfterARequestWithDeveloperAids) {
  const Emulated e = PressHThenE(true);
  EXPECT_EQ(e.results, (std::vector<R>{R::Completed, R::Error}));
  EXPECT_EQ(e.rewardedErrors, 1U);
  EXPECT_EQ(e.rewardedHidden, 1U);
}

TEST_F(EmulationKeys, DoNothingWithoutDeveloperAids) {
  const Emulated e = PressHThenE(false);
  EXPECT_TRUE(e.results.empty()) << "a stray key must never fake an ad for a player";
  EXPECT_EQ(e.rewardedErrors, 0U);
  EXPECT_EQ(e.rewardedHidden, 0U);
}

}  // namespace
}  // namespace ads_test
