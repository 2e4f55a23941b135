// Rewarded videos: fetching and showing on request, readiness, and exactly one result per show
// request, tagged with the source that asked.

#include "AdLayerTestSupport.hpp"

#include "platform/engine/Application.hpp"

namespace AdinCube {
// How test failures print a result.
inline void PrintTo(const AdinCubeRewardedResult<ads_test::TestRewardSource>& r, std::ostream* out) {
  *out << "{source " << static_cast<int>(r.SourceInfo) << ", "
       << Common::EnumTraits<AdinCubeRewardedResultType>::names[static_cast<std::size_t>(r.ResultType)].second << "}";
}
}  // namespace AdinCube

namespace ads_test {
namespace {

using AdinCube::AdinCubeRewardedResultType;
using AdinCube::IAdinCubeRewardedResultStream;
using AdinCube::IIsRewardedVideoReadyController;
using RT = AdinCubeRewardedResultType;
using Result = AdinCube::AdinCubeRewardedResult<TestRewardSource>;
using S = TestRewardSource;
using sdk::AdEvent;

class RewardedVideos : public AdLayer {
 protected:
  // Online is the starting state here, so a test that never mentions the connection is not stopped
  // by it.
  RewardedVideos() { SetOnline(true); }

  // Sets the connection in both places that hold it, the application's reachability and the
  // internet stream, so that no case is online by one and offline by the other.
  void SetOnline(bool online) {
    game.runtime().application().SetInternetReachableOverride(online);
    internet.available.SetValue(online);
  }
  bool Ready() { return Get<IIsRewardedVideoReadyController>().IsRewardedVideoReady().Value(); }
  void Show(S source) { wantToShowRewarded.subject.OnNext(source); }
  rx::Observable<Result> Results() { return rx::Observable<Result>(Get<IAdinCubeRewardedResultStream<S>>()); }
};

TEST_F(RewardedVideos, FetchesAndShowsOnlyWhenOnlineAndAsTheServiceAllows) {
  struct Case {
    const char* name;
    bool online;
    bool serviceReady;
    int fetches;  // after one fetch request
    int shows;    // after one show request
  };
  // The two requests need opposite service states: a fetch goes out when nothing is held, a show
  // when a video is. Being online thus gives one call per case and being offline none, and the
  // running totals are 1, 1, 1, 1 fetches and 0, 1, 1, 1 shows.
  const std::vector<Case> cases{
      {"online, nothing held", true, false, 1, 0},
      {"online, a video held", true, true, 0, 1},
      {"offline, nothing held", false, false, 0, 0},
      {"offline, a video held", false, true, 0, 0},
  };
  // This request is dropped, not queued: the total is 1, not 2, after the first case has made its
  // own fetch.
  wantToFetchRewarded.subject.OnNext({});
  EXPECT_EQ(ads.Count("FetchRewarded"), 0) << "nothing before the service started";
  StartAds();
  consent.subject.OnNext(Consent::Decline);  // a second initialised signal must not double the requests
  int fetches = 0;
  int shows = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetOnline(c.online);
    ads.SetRewardedReady(c.serviceReady);
    wantToFetchRewarded.subject.OnNext({});
    Show(S::ExtraCoins);
    fetches += c.fetches;
    shows += c.shows;
    EXPECT_EQ(ads.Count("FetchRewarded"), fetches);
    EXPECT_EQ(ads.Count("ShowRewarded"), shows);
  }
}

TEST_F(RewardedVideos, ReadinessFollowsFetchesInternetAndShowRequests) {
  StartAds();
  EXPECT_FALSE(Ready());
  Deliver(AdEvent::RewardedFetched);
  EXPECT_TRUE(Ready());
  SetOnline(false);
  EXPECT_FALSE(Ready());
  SetOnline(true);
  EXPECT_TRUE(Ready());
  // Readiness follows the layer's own record of fetches here, not the service's answer, so it
  // takes the next Fetched event to restore it.
  ads.SetRewardedReady(true);
  Show(S::SecondChance);
  EXPECT_FALSE(Ready()) << "cleared by the request even though the service still holds a video";
  Deliver(AdEvent::RewardedFetched);
  EXPECT_TRUE(Ready());
}

TEST_F(RewardedVideos, AVideoHeldBeforeTheServiceStartedCountsAsFetched) {
  // No Fetched event is fired: the held video has to be noticed at the start, so the flag must be
  // set before StartAds.
  ads.SetRewardedReady(true);
  StartAds();
  EXPECT_TRUE(Ready());
}

TEST_F(RewardedVideos, EachRequestGetsTheFirstOfItsEventsOnce) {
  struct Case {
    const char* name;
    std::vector<AdEvent> events;  // one a second, real time
    RT expected;
    double resultAfter;  // seconds after the first event
  };
  // Hidden does not settle a request at once, because a completion may still follow. In the first
  // case Hidden comes at 0.01 s and Completed at 1.01 s, so there must be nothing at 0.95 s and a
  // single Completed later. Hidden alone must still be silent at 1.95 s and then gives Skipped.
  const std::vector<Case> cases{
      {"hidden, then completed a second later",
       {AdEvent::RewardedHidden, AdEvent::RewardedCompleted},
       RT::Completed,
       1},
      {"hidden only", {AdEvent::RewardedHidden}, RT::Skipped, 2},
      {"completed, then hidden", {AdEvent::RewardedCompleted, AdEvent::RewardedHidden}, RT::Completed, 0},
      {"error", {AdEvent::RewardedError}, RT::Error, 0},
  };
  StartAds();
  ads.SetRewardedReady(true);
  game.runtime().time().SetTimeScale(0.0);  // the skip delay runs on real time
  StreamRecorder<Result> results(Results());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    results.values.clear();
    Show(S::SecondChance);
    for (std::size_t i = 0; i < c.events.size(); ++i) ads.FireAfter(static_cast<double>(i) + 0.01, c.events[i]);
    game.AdvanceRealTime(c.resultAfter - 0.05 > 0 ? c.resultAfter - 0.05 : 0.0);
    if (c.resultAfter > 0) {
      EXPECT_TRUE(results.values.empty()) << "too early";
    }
    // Long enough for a skip that is still pending to come due, so a Skipped sent after Completed
    // would show as a second value.
    game.AdvanceRealTime(5.0);
    EXPECT_EQ(results.values, (std::vector<Result>{{S::SecondChance, c.expected}}));
  }
}

TEST_F(RewardedVideos, ANewRequestReplacesAWaitingOneAndEventsWithoutARequestAreIgnored) {
  StartAds();
  ads.SetRewardedReady(true);
  StreamRecorder<Result> results(Results());
  Deliver(AdEvent::RewardedCompleted);
  EXPECT_TRUE(results.values.empty());
  Show(S::SecondChance);
  // Replaces the request above while it is still waiting. SecondChance gets no result from it, the
  // first Completed answers ExtraCoins, and the second Completed finds nothing open.
  Show(S::ExtraCoins);
  Deliver(AdEvent::RewardedCompleted);
  Deliver(AdEvent::RewardedCompleted);
  EXPECT_EQ(results.values, (std::vector<Result>{{S::ExtraCoins, RT::Completed}}));

  // Subscribed after one result was sent, so it ends with 1 value where the earlier recorder has
  // 2.
  StreamRecorder<Result> later(Results());
  Show(S::SecondChance);
  Deliver(AdEvent::RewardedError, "playback failed");
  EXPECT_EQ(later.values, (std::vector<Result>{{S::SecondChance, RT::Error}})) << "shares only later results";
  EXPECT_EQ(results.values.size(), 2U);
}

// The two requests show nothing for different reasons, first no video and then no connection. They
// also come from different sources, so the list shows that each Error carries the source of its
// own request.
TEST_F(RewardedVideos, ARequestThatShowsNothingAnswersErrorOnALaterFrame) {
  StartAds();
  StreamRecorder<Result> results(Results());
  ads.SetRewardedReady(false);
  Show(S::ExtraCoins);
  EXPECT_TRUE(results.values.empty()) << "not inside the request";
  // Lets the first Error out before the next request, which would otherwise replace it.
  game.StepFrames(2);
  SetOnline(false);
  ads.SetRewardedReady(true);
  Show(S::SecondChance);
  game.StepFrames(2);
  EXPECT_EQ(results.values, (std::vector<Result>{{S::ExtraCoins, RT::Error}, {S::SecondChance, RT::Error}}));
  EXPECT_EQ(ads.Count("ShowRewarded"), 0);
}

TEST_F(RewardedVideos, ARequestBeforeTheServiceStartedAnswersErrorOnALaterFrame) {
  ads.SetRewardedReady(true);
  StreamRecorder<Result> results(Results());
  Show(S::SecondChance);
  EXPECT_TRUE(results.values.empty()) << "not inside the request";
  game.StepFrames(2);
  EXPECT_EQ(results.values, (std::vector<Result>{{S::SecondChance, RT::Error}}));
  EXPECT_EQ(ads.Count("ShowRewarded"), 0);

  // The early request is not kept for later: after the start ShowRewarded is called once, for the
  // new request alone.
  StartAds();
  Show(S::ExtraCoins);
  game.StepFrames(3);
  EXPECT_EQ(results.values.size(), 1U) << "once started, a shown video waits for its own events";
  Deliver(AdEvent::RewardedCompleted);
  EXPECT_EQ(results.values, (std::vector<Result>{{S::SecondChance, RT::Error}, {S::ExtraCoins, RT::Completed}}));
  EXPECT_EQ(ads.Count("ShowRewarded"), 1);
}

// Both requests fall between the same two frames, so the first Error is still pending when it is
// replaced. Two different sources make a mix-up visible: the one result has to name SecondChance.
TEST_F(RewardedVideos, ANewRequestDropsTheNotShownAnswerOfTheOneItReplaces) {
  StartAds();
  StreamRecorder<Result> results(Results());
  ads.SetRewardedReady(false);
  Show(S::ExtraCoins);  // shows nothing: its Error would come next frame
  ads.SetRewardedReady(true);
  Show(S::SecondChance);  // replaces it, and is shown
  game.StepFrames(3);
  EXPECT_TRUE(results.values.empty()) << "the shown video's result is its own, not the replaced request's Error";
  Deliver(AdEvent::RewardedCompleted);
  EXPECT_EQ(results.values, (std::vector<Result>{{S::SecondChance, RT::Completed}}));
}

TEST_F(RewardedVideos, RequestsThatShowNothingLeaveNoSubscriptionBehind) {
  StartAds();
  auto& controller = Get<AdinCube::AdInCubeRewardedController<S>>();
  // Counted with the layer already running, so equality afterwards means that each of the 1000
  // unshown requests gave back what it had subscribed.
  const std::size_t held = controller.HeldSubscriptionCount();
  StreamRecorder<Result> results(Results());
  for (int i = 0; i < 1000; ++i) {
    Show(S::SecondChance);  // the service holds no video: nothing shown
    game.StepFrames(2);
  }
  EXPECT_EQ(results.values.size(), 1000U);
  EXPECT_EQ(controller.HeldSubscriptionCount(), held);
}

// The first subscription connects the shared stream, and disposing its handle cuts that
// connection. Remaining subscribers are not counted: the second recorder falls silent although it
// is still subscribed, and the third joins too late.
TEST_F(RewardedVideos, ReleasingTheFirstSubscriptionEndsResultsForEveryone) {
  StartAds();
  ads.SetRewardedReady(true);
  auto& stream = Get<IAdinCubeRewardedResultStream<S>>();
  std::vector<Result> first;
  rx::Subscription firstHandle = rx::Observable<Result>(stream).Subscribe([&](const Result& r) { first.push_back(r); });
  StreamRecorder<Result> second{rx::Observable<Result>(stream)};
  firstHandle.Dispose();
  StreamRecorder<Result> third{rx::Observable<Result>(stream)};
  // A video is held and the connection is up, so this request would give a result if the stream
  // were still connected.
  Show(S::SecondChance);
  Deliver(AdEvent::RewardedCompleted);
  EXPECT_TRUE(first.empty());
  EXPECT_TRUE(second.values.empty());
  EXPECT_TRUE(third.values.empty()) << "a later subscription does not reconnect";
}

TEST_F(RewardedVideos, FetchedStreamStartsWithAVideoTheServiceAlreadyHeld) {
  ads.SetRewardedReady(true);
  StreamRecorder<rx::Unit> first(rx::Observable<rx::Unit>(Get<AdinCube::IAdinCubeRewardedFetchedStream>()));
  // Cleared before the second recorder subscribes, so its start value cannot come from asking the
  // service again. The service is not started in this test.
  ads.SetRewardedReady(false);
  StreamRecorder<rx::Unit> later(rx::Observable<rx::Unit>(Get<AdinCube::IAdinCubeRewardedFetchedStream>()));
  EXPECT_EQ(first.values.size(), 1U);
  EXPECT_EQ(later.values.size(), 1U) << "the start value belongs to the stream, not to the subscription";
  Deliver(AdEvent::RewardedFetched);
  EXPECT_EQ(first.values.size(), 2U);
  EXPECT_EQ(later.values.size(), 2U);
}

}  // namespace
}  // namespace ads_test
