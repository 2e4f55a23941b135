// The ad debug controllers: from the first initialised signal on, every ad-service event is
// written to the application log, to the service's device log and as its toast, error events
// with the service's message; nothing is traced before that signal, and nothing at all unless
// the debug controllers are installed.

#include "AdLayerTestSupport.hpp"

#include "services/ads/Controllers/Debug/BannerDebugController.hpp"
#include "services/ads/Controllers/Debug/InterstitialDebugController.hpp"
#include "services/ads/Controllers/Debug/RewardedDebugController.hpp"

namespace ads_test {
namespace {

using sdk::AdEvent;
namespace Debug = PluginsAdditions::AdinCubeAdditions::Rx::Controllers::Debug;

// One event and the strings its trace is built from. BannerError with the message "No fill" must
// log "DEBUG : adinCubeBannerErrorStream : OnNext(No fill)", while the device log and the toast
// read "AdinCube - Banner : Error : No fill". An event without a message leaves the brackets
// empty.
struct TraceCase {
  AdEvent event;
  const char* label;
  const char* text;  // error events: followed by the service's message
  bool error;
};

// Texts of error events end in a separator because the message is appended to them directly;
// labels carry none because the test adds it.
const std::vector<TraceCase> kTraces{
    {AdEvent::BannerClicked, "DEBUG : adinCubeBannerClickedStream", "AdinCube - Banner : Clicked", false},
    {AdEvent::BannerError, "DEBUG : adinCubeBannerErrorStream", "AdinCube - Banner : Error : ", true},
    {AdEvent::BannerLoaded, "DEBUG : adinCubeBannerLoadedStream", "AdinCube - Banner : Loaded", false},
    {AdEvent::BannerShown, "DEBUG : adinCubeBannerShownStream", "AdinCube - Banner : Shown", false},
    {AdEvent::InterstitialClicked, "DEBUG : adinCubeInterstitialClickedStream", "AdinCube - Interstitial : Clicked",
     false},
    {AdEvent::InterstitialError, "DEBUG : adinCubeInterstitialErrorStream", "AdinCube - Interstitial : Error : ", true},
    {AdEvent::InterstitialCached, "DEBUG : adinCubeInterstitialCachedStream", "AdinCube - Interstitial : Cached",
     false},
    {AdEvent::InterstitialHidden, "DEBUG : adinCubeInterstitialHiddenStream", "AdinCube - Interstitial : Hidden",
     false},
    {AdEvent::InterstitialShown, "DEBUG : adinCubeInterstitialShownStream", "AdinCube - Interstitial : Shown", false},
    {AdEvent::RewardedClicked, "DEBUG : adinCubeRewardedClickedStream", "AdinCube - Rewarded : Clicked", false},
    {AdEvent::RewardedError, "DEBUG : adinCubeRewardedErrorStream", "AdinCube - Rewarded : Error : ", true},
    {AdEvent::RewardedFetched, "DEBUG : adinCubeRewardedFetchedStream", "AdinCube - Rewarded : Fetched", false},
    {AdEvent::RewardedFetchError, "DEBUG : adinCubeRewardedFetchErrorStream",
     "AdinCube - Rewarded : FetchError : ", true},
    {AdEvent::RewardedCompleted, "DEBUG : adinCubeRewardedCompletedStream", "AdinCube - Rewarded : Completed", false},
    {AdEvent::RewardedHidden, "DEBUG : adinCubeRewardedHiddenStream", "AdinCube - Rewarded : Hidden", false},
    {AdEvent::RewardedShown, "DEBUG : adinCubeRewardedShownStream", "AdinCube - Rewarded : Shown", false},
};

// Passes both switches through the constructor, since AdLayer reads them before and while it runs
// the installers. The developer aids are needed by the test that presses E.
class DebugTraces : public AdLayer {
 protected:
  DebugTraces() : AdLayer(Setup{.debugControllers = true, .developerAids = true}) {}

  // The application log's lines of the traces.
  std::vector<std::string> TraceLines() {
    std::vector<std::string> traced;
    // With position 0, rfind matches only at the start of the line, so other Info lines of the
    // application log are not counted as traces.
    for (const std::string& line : game.log().Texts(logging::Level::Info))
      if (line.rfind("DEBUG : ", 0) == 0) traced.push_back(line);
    return traced;
  }
};

TEST_F(DebugTraces, EachEventIsLoggedAndShownWithItsLabelAndTextErrorsWithTheMessage) {
  StartAds();
  for (const TraceCase& c : kTraces) {
    SCOPED_TRACE(c.label);
    // The three logs keep growing over the table, so each event is judged by growth: exactly one
    // more entry catches a lost trace as well as a doubled one.
    const std::size_t logged = TraceLines().size();
    const std::size_t nativeLogs = ads.NativeLogs().size();
    const std::size_t toasts = ads.Toasts().size();
    const std::string message = c.error ? "No fill" : "";
    Deliver(c.event, message);

    const std::vector<std::string> lines = TraceLines();
    // Asserted, not just expected, because back() on an empty vector is undefined behaviour.
    ASSERT_EQ(lines.size(), logged + 1) << "one trace line per event";
    EXPECT_EQ(lines.back(), std::string(c.label) + " : OnNext(" + message + ")");
    const std::string expected = std::string(c.text) + message;
    ASSERT_EQ(ads.NativeLogs().size(), nativeLogs + 1);
    EXPECT_EQ(ads.NativeLogs().back(), expected);
    ASSERT_EQ(ads.Toasts().size(), toasts + 1);
    EXPECT_EQ(ads.Toasts().back(), expected);
  }
}

TEST_F(DebugTraces, NothingBeforeTheFirstInitialisedSignalAndEachEventOnceAfterIt) {
  // Deliver steps a frame after each event, so empty logs mean that the events passed unseen, not
  // that they were still waiting.
  for (const TraceCase& c : kTraces) Deliver(c.event, c.error ? "early" : "");
  EXPECT_EQ(TraceLines(), std::vector<std::string>{});
  EXPECT_EQ(ads.NativeLogs(), std::vector<std::string>{});
  EXPECT_EQ(ads.Toasts(), std::vector<std::string>{});

  StartAds();
  consent.subject.OnNext(Consent::Decline);  // a second initialised signal adds no second trace
  // Had the Decline signal subscribed again, this one event would give two toasts and two lines.
  Deliver(AdEvent::BannerShown);
  EXPECT_EQ(ads.Toasts(), std::vector<std::string>{"AdinCube - Banner : Shown"});
  EXPECT_EQ(TraceLines().size(), 1u);
}

// One key press has to reach two controllers, the interstitial one first; the exact lists also
// rule out a banner trace.
TEST_F(DebugTraces, AnEmulatedErrorIsTracedByTheInterstitialAndTheRewardedController) {
  StartAds();
  game.KeyPress("E");
  game.StepFrames(2);
  EXPECT_EQ(ads.Toasts(), (std::vector<std::string>{"AdinCube - Interstitial : Error : Emulated Error",
                                                    "AdinCube - Rewarded : Error : Emulated Error"}));
  EXPECT_EQ(ads.NativeLogs(), ads.Toasts());
  EXPECT_EQ(TraceLines(), (std::vector<std::string>{"DEBUG : adinCubeInterstitialErrorStream : OnNext(Emulated Error)",
                                                    "DEBUG : adinCubeRewardedErrorStream : OnNext(Emulated Error)"}));
}

TEST_F(DebugTraces, DisposingTheContainerEndsTheTraces) {
  StartAds();
  // The fake ad service belongs to the fixture and not to the container, so it can still fire and
  // be read afterwards. The fixture's destructor calls Dispose once more, so it runs twice in this
  // test.
  game.container().Dispose();
  Deliver(AdEvent::RewardedShown);
  EXPECT_EQ(ads.Toasts(), std::vector<std::string>{});
}

// Uses the plain fixture, whose default setup leaves the debug controllers out. An error event is
// fired as well, to show that no other part of the layer writes a toast or a device log entry.
TEST_F(AdLayer, InstallsNoDebugControllerUnlessAsked) {
  StartAds();
  EXPECT_EQ(game.container().TryResolve<Debug::BannerDebugController>(), nullptr);
  EXPECT_EQ(game.container().TryResolve<Debug::InterstitialDebugController>(), nullptr);
  EXPECT_EQ(game.container().TryResolve<Debug::RewardedDebugController>(), nullptr);
  Deliver(AdEvent::InterstitialError, "No fill");
  EXPECT_EQ(ads.Toasts(), std::vector<std::string>{});
  EXPECT_EQ(ads.NativeLogs(), std::vector<std::string>{});
}

}  // namespace
}  // namespace ads_test
