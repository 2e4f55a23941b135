#include "platform/sdk/ads/DesktopAdMediation.hpp"

#include "platform/engine/Runtime.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/ScriptedClick.hpp"
#include "platform/engine/ui/Text.hpp"
#include "support/FakeAdMediation.hpp"  // prints delivered events
#include "support/GameHarness.hpp"
#include "support/RecordingLogSink.hpp"
#include "support/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace sdk {
namespace {

using Events = std::vector<DeliveredAdEvent>;

// The secrets test searches log lines and event messages for these exact texts, so they must stay
// distinctive enough not to turn up there by chance.
constexpr const char* kAndroidKey = "android-key-7f3a9c";
constexpr const char* kIosKey = "ios-key-51d0be";

// A runtime with the desktop ad service, keys set, and a menu button filling the middle of the
// screen on an ordinary canvas — what an ad overlay must keep the player from clicking.
struct AdFixture {
  explicit AdFixture(DesktopAdOptions options = {}) : ads(runtime, options) {
    ads.SetAppKey(AdPlatform::Android, kAndroidKey);
    ads.SetAppKey(AdPlatform::Ios, kIosKey);

    engine::GameObject& canvasObject = runtime.CreateObject("Menu");
    auto& canvasRect = canvasObject.AddComponent<engine::RectTransform>();
    canvasRect.anchorMin = {0, 0};
    canvasRect.anchorMax = {1, 1};
    canvasRect.sizeDelta = {0, 0};
    // Any ad canvas has to sort above this order to cover the button; the banner test expects a
    // value over 100.
    canvasObject.AddComponent<engine::Canvas>().sortingOrder = 10;
    engine::GameObject& buttonObject = runtime.CreateObject("Play", &canvasObject);
    buttonObject.AddComponent<engine::RectTransform>().sizeDelta = {800, 800};
    buttonObject.AddComponent<engine::Image>();
    menuButton = &buttonObject.AddComponent<engine::Button>();
    // The handler captures this, which is why the fixture can be neither copied nor assigned.
    menuClicks = menuButton->OnClick().Subscribe([this](rx::Unit) { ++menuClickCount; });
  }
  ~AdFixture() { menuClicks.Dispose(); }
  AdFixture(const AdFixture&) = delete;
  AdFixture& operator=(const AdFixture&) = delete;

  // Steps frames until `seconds` more of real time have passed.
  void Advance(double seconds) {
    // Steps are whole frames, so the clock may end up to one frame past the target. The tiny
    // allowance keeps rounding in the summed frame times from costing an extra frame when the
    // target falls exactly on one.
    const double until = runtime.time().RealTime() + seconds - 1e-9;
    while (runtime.time().RealTime() < until) runtime.Step();
  }
  // Press and release each get their own frame, so a tap moves the clock on by two frames. Events
  // the tap causes may need one more Step before they are delivered.
  void Tap(glm::vec2 at) {
    runtime.scriptedInput().PointerDown(at);
    runtime.Step();
    runtime.scriptedInput().PointerUp(at);
    runtime.Step();
  }
  // As an input script's click step does it, by the button's scene path.
  void TapClose() {
    // A failed ASSERT returns from this helper only, not from the calling test, which then runs on
    // with the failure recorded.
    ASSERT_NE(ads.Overlay(), nullptr);
    ASSERT_TRUE(engine::ClickButtonByIdentifier(runtime, AdOverlay::kClosePath));
    runtime.Step();
  }
  glm::vec2 MenuButtonCentre() const { return menuButton->ScreenCentre(); }
  // Loads one ad of `interstitial` kind (fill rate 1 assumed) and waits until it is ready.
  void LoadReady(bool interstitial) {
    interstitial ? ads.StartInterstitialLoading() : ads.FetchRewarded();
    // The frame limit turns an ad that never fills into a failed assertion instead of an endless
    // loop. It also bounds the latency a test may choose.
    for (int i = 0; i < 1000 && !(interstitial ? ads.IsInterstitialReady() : ads.IsRewardedReady()); ++i)
      runtime.Step();
    ASSERT_TRUE(interstitial ? ads.IsInterstitialReady() : ads.IsRewardedReady());
  }

  // Members are destroyed in reverse order, so the service goes before the log and the runtime it
  // was built on. Keep runtime and log declared ahead of ads.
  engine::Runtime runtime;
  testing_support::RecordingLogSink log;
  DesktopAdMediation ads;
  engine::Button* menuButton = nullptr;
  rx::Subscription menuClicks;
  int menuClickCount = 0;
};

// The seed is fixed so that fill draws repeat from run to run; rates of 0 and 1 leave nothing to
// chance and suit tests that need a certain outcome.
DesktopAdOptions Options(double fill, double latency = 1.0, double display = 3.0) {
  DesktopAdOptions options;
  options.fillRate = fill;
  options.loadLatencySeconds = latency;
  options.displaySeconds = display;
  options.seed = 7;
  return options;
}

// With a latency of 1.0 the checks stand at about 0.95 and 1.05 seconds, one on each side of the
// answer. The full event list is compared, so a second answer from the repeated request would fail
// the case too.
TEST(DesktopAdMediationLoad, AnswersAfterTheLatencyWithTheFillOrTheErrorOfItsKind) {
  struct Case {
    const char* name;
    bool interstitial;
    double fill;
    bool withKey;
    DeliveredAdEvent expected;
    bool ready;
  };
  const std::vector<Case> cases{
      {"interstitial filled", true, 1.0, true, {AdEvent::InterstitialCached, ""}, true},
      {"interstitial not filled", true, 0.0, true, {AdEvent::InterstitialError, "No fill"}, false},
      {"interstitial without app key", true, 1.0, false, {AdEvent::InterstitialError, "No app key"}, false},
      {"rewarded filled", false, 1.0, true, {AdEvent::RewardedFetched, ""}, true},
      {"rewarded not filled", false, 0.0, true, {AdEvent::RewardedFetchError, "No fill"}, false},
      {"rewarded without app key", false, 1.0, false, {AdEvent::RewardedFetchError, "No app key"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AdFixture t(Options(c.fill, 1.0));
    // Only the Android key is cleared while the iOS key stays set, and the load must still fail:
    // the desktop service goes by the Android key.
    if (!c.withKey) t.ads.SetAppKey(AdPlatform::Android, "");
    c.interstitial ? t.ads.StartInterstitialLoading() : t.ads.FetchRewarded();
    // A second request while one is on its way starts nothing more.
    c.interstitial ? t.ads.StartInterstitialLoading() : t.ads.FetchRewarded();

    t.Advance(0.95);
    EXPECT_TRUE(t.ads.Delivered().empty());
    EXPECT_FALSE(c.interstitial ? t.ads.IsInterstitialReady() : t.ads.IsRewardedReady());
    t.Advance(0.1);
    EXPECT_EQ(t.ads.Delivered(), Events{c.expected});
    EXPECT_EQ(c.interstitial ? t.ads.IsInterstitialReady() : t.ads.IsRewardedReady(), c.ready);
  }
}

TEST(DesktopAdMediationLoad, FillsAboutTheShareOfLoadsTheFillRateSays) {
  // Each load is a fresh draw; with a fixed seed the share is repeatable and near the rate.
  AdFixture t(Options(0.3, 0.0));
  int filled = 0;
  // A rate of 0.3 over 400 loads gives 120 fills on average with a standard deviation of about 9.
  // The limits of 80 and 160 lie more than four deviations away, so another seed would be very
  // unlikely to break the test.
  constexpr int kLoads = 400;
  for (int i = 0; i < kLoads; ++i) {
    t.ads.FetchRewarded();
    // Even a latency of zero does not answer inside the call, so two frames are allowed for the
    // answer before readiness is read.
    t.runtime.Step();
    t.runtime.Step();
    if (t.ads.IsRewardedReady()) {
      ++filled;
      t.ads.ShowRewarded();  // uses it up, so the next fetch loads again
      // No Step comes between the show and this close, so the overlay must already exist when
      // ShowRewarded returns.
      t.TapClose();
      // Lets the closed video finish, as a show made while another ad is on screen is answered
      // with an error.
      t.runtime.Step();
    }
  }
  EXPECT_GT(filled, kLoads * 0.2);
  EXPECT_LT(filled, kLoads * 0.4);
}

TEST(DesktopAdMediationLoad, FillRateIsClampedAndIgnoresNotANumber) {
  AdFixture t(Options(0.5));
  // The order matters because all cases share one service: not-a-number must leave the 0.25 set
  // just before it. The kept values are exact in binary, so plain equality works.
  const std::vector<std::pair<double, double>> cases{{1.5, 1.0}, {-2.0, 0.0}, {0.25, 0.25}, {NAN, 0.25}};
  for (const auto& [given, kept] : cases) {
    t.ads.SetFillRate(given);
    EXPECT_EQ(t.ads.FillRate(), kept) << given;
  }
}

TEST(DesktopAdMediationShow, AShowThatCannotBeCarriedOutAnswersErrorOnALaterFrame) {
  struct Case {
    const char* name;
    std::function<void(AdFixture&)> arrange;
    bool interstitial;
    std::string message;
  };
  // The last case loads both kinds first, so the interstitial is ready and the video on screen is
  // the only reason left to refuse it.
  const std::vector<Case> cases{
      {"interstitial, nothing loaded", [](AdFixture&) {}, true, "No ad ready"},
      {"rewarded, nothing loaded", [](AdFixture&) {}, false, "No ad ready"},
      {"interstitial while a rewarded video is on screen",
       [](AdFixture& t) {
         t.LoadReady(false);
         t.LoadReady(true);
         t.ads.ShowRewarded();
       },
       true, "Another ad is on screen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AdFixture t(Options(1.0, 0.5));
    c.arrange(t);
    std::vector<std::string> errors;
    // Subscribing after arrange keeps events from the set-up out of the list, leaving just the
    // answer to the call under test.
    auto subscription = t.ads.On(c.interstitial ? AdEvent::InterstitialError : AdEvent::RewardedError)
                            .Subscribe([&](const std::string& message) { errors.push_back(message); });
    c.interstitial ? t.ads.ShowInterstitial() : t.ads.ShowRewarded();
    EXPECT_TRUE(errors.empty()) << "answered inside the call";
    t.runtime.Step();
    EXPECT_EQ(errors, std::vector<std::string>{c.message});
    // The handler writes to errors by reference, and errors is destroyed before the fixture, so
    // the subscription has to end first.
    subscription.Dispose();
  }
}

TEST(DesktopAdMediationShow, InterstitialOverlayBlocksTheMenuAndEndsWithHidden) {
  struct Case {
    const char* name;
    std::function<void(AdFixture&)> end;
  };
  // Each case is a different way for the ad to end, and all must give the same events and leave
  // the same state. The 3.05 seconds are the display time of 3.0 plus a small margin.
  const std::vector<Case> cases{
      {"close button", [](AdFixture& t) { t.TapClose(); }},
      {"display time over", [](AdFixture& t) { t.Advance(3.05); }},
      {"overlay destroyed by a scene change; the time bound still ends it",
       [](AdFixture& t) {
         // The object is removed behind the service's back, so no close click can arrive any more
         // and only the display time is left to produce Hidden.
         t.runtime.Destroy(*t.runtime.Find(AdOverlay::kRootName));
         t.Advance(3.05);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AdFixture t(Options(1.0, 0.5, 3.0));
    t.LoadReady(true);
    t.ads.ShowInterstitial();
    // Showing uses the ad up at once, before the first frame and before any event is delivered.
    EXPECT_FALSE(t.ads.IsInterstitialReady());
    t.runtime.Step();
    ASSERT_NE(t.ads.Overlay(), nullptr);

    // The menu button lies under the backdrop: the tap is a click on the ad, not on the menu.
    t.Tap(t.MenuButtonCentre());
    EXPECT_EQ(t.menuClickCount, 0);

    c.end(t);
    // Gives the Hidden event and the removal of the overlay a few frames to happen, yet stays well
    // under the 0.5 second latency, so the next ad's Cached event cannot slip into the list
    // compared below.
    t.Advance(0.05);
    EXPECT_EQ(t.ads.Overlay(), nullptr);
    EXPECT_EQ(t.runtime.Find(AdOverlay::kRootName), nullptr);
    EXPECT_EQ(t.ads.InterstitialLastNetwork(), DesktopAdMediation::kNetworkName);
    const Events expected{{AdEvent::InterstitialCached, ""},
                          {AdEvent::InterstitialShown, ""},
                          {AdEvent::InterstitialClicked, ""},
                          {AdEvent::InterstitialHidden, ""}};
    EXPECT_EQ(t.ads.Delivered(), expected);

    // With the overlay gone the menu is clickable again, and the next interstitial loads by itself.
    t.Tap(t.MenuButtonCentre());
    EXPECT_EQ(t.menuClickCount, 1);
    // The latency is 0.5 seconds, so 0.6 is enough for the follow-up load. No test code requests
    // it; the end of the previous interstitial does.
    t.Advance(0.6);
    EXPECT_TRUE(t.ads.IsInterstitialReady());
  }
}

// Completed is what earns a reward, so the exact lists matter: a skipped video must deliver Shown
// and Hidden with no Completed between them.
TEST(DesktopAdMediationShow, RewardedVideoCompletesOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* name;
    std::function<void(AdFixture&)> act;
    Events expected;
  };
  const std::vector<Case> cases{
      {"watched to the end",
       [](AdFixture& t) { t.Advance(3.05); },
       {{AdEvent::RewardedFetched, ""},
        {AdEvent::RewardedShown, ""},
        {AdEvent::RewardedCompleted, ""},
        {AdEvent::RewardedHidden, ""}}},
      {"skipped",
       [](AdFixture& t) { t.TapClose(); },
       {{AdEvent::RewardedFetched, ""}, {AdEvent::RewardedShown, ""}, {AdEvent::RewardedHidden, ""}}},
      {"skipped in the frame the time runs out",
       [](AdFixture& t) {
         // Places the close click on the last frame. With frames of a sixtieth of a second, 3.0
         // seconds are 180 frames: the loop below has stepped 1, this advance of 177.5 frames
         // rounds up to 178, and the Step inside TapClose is number 180. Click and time limit then
         // meet in one frame, and the click must win.
         t.Advance(3.0 - 2.5 / 60.0);
         t.TapClose();
       },
       {{AdEvent::RewardedFetched, ""}, {AdEvent::RewardedShown, ""}, {AdEvent::RewardedHidden, ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AdFixture t(Options(1.0, 0.5, 3.0));
    t.LoadReady(false);
    t.ads.ShowRewarded();
    t.runtime.Step();
    c.act(t);
    t.Advance(0.1);
    EXPECT_EQ(t.ads.Delivered(), c.expected);
    EXPECT_EQ(t.ads.Overlay(), nullptr);
    // The video counts as used up however it ended, so another show needs another fetch.
    EXPECT_FALSE(t.ads.IsRewardedReady());
  }
}

TEST(DesktopAdMediationBanner, LoadsAndShowsUnlessHiddenOrNotFilled) {
  struct Case {
    const char* name;
    double fill;
    bool hideBeforeLoaded;
    Events expected;
    bool visible;
  };
  // The hidden case expects no events at all: a load already on its way when HideBanner is called
  // must end silently, with neither a Loaded nor an Error event.
  const std::vector<Case> cases{
      {"filled", 1.0, false, {{AdEvent::BannerLoaded, ""}, {AdEvent::BannerShown, ""}}, true},
      {"not filled", 0.0, false, {{AdEvent::BannerError, "No fill"}}, false},
      {"hidden before it loaded", 1.0, true, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AdFixture t(Options(c.fill, 0.5));
    t.ads.ShowBanner(BannerSize::Auto, BannerPosition::Bottom);
    if (c.hideBeforeLoaded) {
      // Hides at 0.2 seconds, while the load with its 0.5 second latency is still pending; the
      // second waited afterwards runs well past the moment it would have finished.
      t.Advance(0.2);
      t.ads.HideBanner();
    }
    t.Advance(1.0);
    EXPECT_EQ(t.ads.Delivered(), c.expected);
    EXPECT_EQ(t.ads.BannerVisible(), c.visible);
    EXPECT_EQ(t.ads.BannerNetwork(), c.visible ? DesktopAdMediation::kNetworkName : "");
  }
}

// One banner is followed through its whole life: loading, placement, stacking order, clicks on and
// beside it, an interstitial on top, hiding and replacement. The steps build on each other, so the
// click counts and the saved strip position depend on what came before.
TEST(DesktopAdMediationBanner, DrawsAShownBannerAsABottomStripThatOnlyCatchesItsOwnClicks) {
  AdFixture t(Options(1.0, 0.5, 2.0));
  t.ads.ShowBanner(BannerSize::Auto, BannerPosition::Bottom);
  EXPECT_EQ(t.ads.Banner(), nullptr) << "nothing is drawn before the banner has loaded";
  t.Advance(1.0);
  ASSERT_TRUE(t.ads.BannerVisible());
  const AdBanner* banner = t.ads.Banner();
  ASSERT_NE(banner, nullptr);
  ASSERT_TRUE(banner->IsShown());
  EXPECT_EQ(banner->Label(), "Test banner \xC2\xB7 DesktopNetwork");

  // Full width, on the bottom edge, about 50 reference pixels high.
  engine::RectTransform* strip = banner->Strip();
  ASSERT_NE(strip, nullptr);
  // Held as a copy, so the position can still be tapped later while the overlay covers the strip.
  const engine::UiRect rect = strip->ScreenRect();
  const engine::UiScreen& screen = t.runtime.uiScreen();
  EXPECT_NEAR(rect.x, 0.0f, 0.5f);
  EXPECT_NEAR(rect.width, static_cast<float>(screen.Width()), 0.5f);
  // Screen rectangles are measured from the top, so the bottom edge is y plus height and must
  // equal the screen height.
  EXPECT_NEAR(rect.y + rect.height, static_cast<float>(screen.Height()), 0.5f);
  // The height constant is in canvas units; the canvas scale turns it into screen pixels, which
  // keeps this check independent of the window size.
  EXPECT_NEAR(rect.height, AdBanner::kHeight * strip->CanvasScale(), 0.5f);
  // Above the menus and popups, below a full-screen ad.
  engine::Canvas* canvas = strip->RootCanvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_GT(canvas->sortingOrder, 100);
  EXPECT_LT(canvas->sortingOrder, AdOverlay::kSortingOrder);

  // A click outside the strip reaches the menu beneath the banner's canvas.
  t.Tap(t.MenuButtonCentre());
  EXPECT_EQ(t.menuClickCount, 1);
  // A click on the strip is a click on the banner, and only that.
  const std::size_t before = t.ads.Delivered().size();
  t.Tap(rect.Centre());
  // The click event is delivered on a later frame than the release, so one more frame is needed.
  t.runtime.Step();
  EXPECT_EQ(t.menuClickCount, 1);
  ASSERT_EQ(t.ads.Delivered().size(), before + 1);
  EXPECT_EQ(t.ads.Delivered().back().event, AdEvent::BannerClicked);

  // A full-screen ad covers the strip: its click goes to the ad.
  t.LoadReady(true);
  t.ads.ShowInterstitial();
  t.runtime.Step();
  ASSERT_NE(t.ads.Overlay(), nullptr);
  t.Tap(rect.Centre());
  t.runtime.Step();
  EXPECT_EQ(t.ads.Delivered().back().event, AdEvent::InterstitialClicked);
  t.TapClose();
  t.Advance(0.1);

  // Hiding removes the drawing; showing again draws a fresh one once loaded.
  t.ads.HideBanner();
  EXPECT_EQ(t.ads.Banner(), nullptr);
  // Banner() turns null inside the call, but the scene object is looked up only after a frame,
  // when its destruction has been carried out.
  t.runtime.Step();
  EXPECT_EQ(t.runtime.Find(AdBanner::kRootName), nullptr);
  t.ads.ShowBanner(BannerSize::Auto, BannerPosition::Bottom);
  t.Advance(1.0);
  ASSERT_NE(t.ads.Banner(), nullptr);
  // The replacement has to load first, so there is nothing drawn between this call and the end of
  // its latency.
  t.ads.ShowBanner(BannerSize::Auto, BannerPosition::Bottom);
  EXPECT_EQ(t.ads.Banner(), nullptr) << "a new banner replaces the one up";
}

// Walks through loading, showing, failing, native messages and key changes to produce as many
// kinds of text as possible, then searches all of it. A new path that writes to the log or sends a
// message belongs in this sequence.
TEST(DesktopAdMediationSecrets, AppKeysNeverReachALogLineOrAnEvent) {
  AdFixture t(Options(1.0, 0.2, 0.5));
  // The iOS key set by the fixture is replaced here to draw the empty-key warning checked below;
  // the log has been recording since the fixture was built, so the first key is covered as well.
  t.ads.SetAppKey(AdPlatform::Ios, "");
  t.LoadReady(true);
  t.ads.ShowInterstitial();
  t.Advance(1.0);
  t.ads.ShowRewarded();  // nothing ready: an error
  // From here loads fail, which brings error messages into the searched events.
  t.ads.SetFillRate(0.0);
  t.ads.FetchRewarded();
  t.ads.NativeLog("log line");
  t.ads.NativeToast("toast");
  t.Advance(1.0);
  t.ads.SetAppKey(AdPlatform::Android, "");
  t.ads.StartInterstitialLoading();
  t.Advance(1.0);

  EXPECT_TRUE(t.log.Contains(logging::Level::Info, "Android app key set"));
  EXPECT_TRUE(t.log.Contains(logging::Level::Warning, "iOS app key is empty"));
  EXPECT_TRUE(t.log.Contains(logging::Level::Info, "toast"));
  // Guards the loop below, which would pass without checking anything if the log were empty.
  ASSERT_GT(t.log.Lines().size(), 5u);
  for (const auto& line : t.log.Lines()) {
    EXPECT_EQ(line.text.find(kAndroidKey), std::string::npos) << "a log line shows the Android key";
    EXPECT_EQ(line.text.find(kIosKey), std::string::npos) << "a log line shows the iOS key";
  }
  for (const auto& event : t.ads.Delivered()) {
    EXPECT_EQ(event.message.find(kAndroidKey), std::string::npos);
    EXPECT_EQ(event.message.find(kIosKey), std::string::npos);
  }
}

TEST(DesktopAdMediationToasts, AToastIsDrawnOverEverythingForTwoRealSecondsWithTheOthersGivenMeanwhile) {
  AdFixture t;
  const auto shown = [&t]() -> std::string { return t.ads.Toast() ? t.ads.Toast()->Shown() : "(none)"; };
  EXPECT_EQ(t.runtime.Find(AdToast::kRootName), nullptr);
  t.ads.NativeToast("first");
  // No Step has run since the call, so the toast must be built inside NativeToast itself.
  engine::GameObject* root = t.runtime.Find(AdToast::kRootName);
  ASSERT_NE(root, nullptr) << "the toast is drawn";
  ASSERT_NE(root->GetComponent<engine::Canvas>(), nullptr);
  EXPECT_GT(root->GetComponent<engine::Canvas>()->sortingOrder, AdOverlay::kSortingOrder) << "even over an ad";
  engine::GameObject* text = t.runtime.Find(AdToast::kTextPath);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetComponent<engine::Text>()->GetText(), "first");

  struct Step {
    const char* name;
    double advance;
    const char* toast;  // given after the advance; nullptr: none
    std::string expected;
  };
  // Times add up across the steps. The first toast is given at 0 and the second at about 1.0, so
  // at 2.05 only the first has passed its two seconds, and at 3.05 the second has too. Each toast
  // runs on its own clock; a new one does not extend the others.
  const std::vector<Step> steps{
      {"a second toast goes below the first", 1.0, "second", "first\nsecond"},
      {"the first goes after its two seconds", 1.05, nullptr, "second"},
      {"the last goes after its own", 1.0, nullptr, "(none)"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    t.Advance(step.advance);
    if (step.toast) t.ads.NativeToast(step.toast);
    EXPECT_EQ(shown(), step.expected);
  }
  t.runtime.Step();
  EXPECT_EQ(t.runtime.Find(AdToast::kRootName), nullptr) << "the drawing is removed";

  // All five are given in the same frame, so it is the line limit and not their age that drops the
  // first one.
  for (const char* line : {"1", "2", "3", "4", "5"}) t.ads.NativeToast(line);
  EXPECT_EQ(shown(), "2\n3\n4\n5") << "at most four lines, the oldest goes first";
  // Two toasts from the first half plus these five make seven; the record keeps those no longer
  // drawn.
  EXPECT_EQ(t.ads.Toasts().size(), 7u) << "every toast is kept";
  // The menu button under the whole screen: a tap on the toast's box reaches it.
  auto* menuRect = t.menuButton->gameObject().GetComponent<engine::RectTransform>();
  // Stretching the button over the whole screen puts it under the toast box wherever that is
  // drawn, so a tap swallowed by the box would show as a missing click.
  menuRect->anchorMin = {0, 0};
  menuRect->anchorMax = {1, 1};
  menuRect->sizeDelta = {0, 0};
  engine::GameObject* box = t.runtime.Find("AdToast/Box");
  ASSERT_NE(box, nullptr);
  t.Tap(box->GetComponent<engine::RectTransform>()->ScreenRect().Centre());
  EXPECT_EQ(t.menuClickCount, 1) << "the toast catches no click";
  t.Advance(DesktopAdMediation::kToastSeconds + 0.05);
  EXPECT_EQ(t.ads.Toast(), nullptr);
}

TEST(DesktopAdMediationToasts, AHeadlessSnapshotShowsTheToastWhileItLasts) {
  testing_support::ScratchFolder folder;
  // Declared before the service, so the runtime it owns is still there when the service is
  // destroyed.
  testing_support::GameHarness game;
  DesktopAdMediation ads(game.runtime());
  // One frame is stepped before the picture is taken, so the latest change is in it. The file's
  // bytes are returned for comparison, and a file that could not be read gives an empty string.
  const auto snapshot = [&](const std::string& name) {
    game.StepFrames(1);
    game.Snapshot(folder / name);
    std::ifstream in(folder / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string before = snapshot("before.png");
  ads.NativeToast("AdinCube - Interstitial : Shown");
  const std::string during = snapshot("during.png");
  // Toasts last for real time, so it is the real clock that has to move past their end.
  game.AdvanceRealTime(DesktopAdMediation::kToastSeconds + 0.05);
  const std::string after = snapshot("after.png");
  // Two unreadable pictures would compare as equal, so the first must be shown to have content
  // before the match below means anything. That match also needs the same scene to give the same
  // bytes twice.
  ASSERT_FALSE(before.empty());
  EXPECT_NE(during, before) << "the toast is in the picture";
  EXPECT_EQ(after, before) << "and gone once its time is up";
}

}  // namespace
}  // namespace sdk
