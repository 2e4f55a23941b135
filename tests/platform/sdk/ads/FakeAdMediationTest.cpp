/*
 * Checks the fake ad service that other tests rely on. Events queued with Fire reach subscribers
 * on a later frame, never inside the call, and the recorded calls tell what game code asked for
 * while leaving key values out.
 */
#include "support/FakeAdMediation.hpp"

#include "platform/engine/Runtime.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {
namespace {

using sdk::AdEvent;

TEST(FakeAdMediation, FiredEventsArriveOnALaterFrameInTheOrderFired) {
  engine::Runtime runtime;
  FakeAdMediation ads(runtime);
  std::vector<std::string> seen;
  // Subscribed in the opposite order to the firing below, so the result can only come from the
  // order fired.
  auto hidden = ads.On(AdEvent::RewardedHidden).Subscribe([&](const std::string&) { seen.push_back("hidden"); });
  auto completed =
      ads.On(AdEvent::RewardedCompleted).Subscribe([&](const std::string&) { seen.push_back("completed"); });
  auto error = ads.On(AdEvent::RewardedError).Subscribe([&](const std::string& m) { seen.push_back("error " + m); });

  ads.Fire(AdEvent::RewardedCompleted);
  ads.Fire(AdEvent::RewardedHidden);
  ads.FireAfter(1.0, AdEvent::RewardedError, "late");
  EXPECT_TRUE(seen.empty());
  runtime.Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"completed", "hidden"}));
  // One frame has already run; 61 more carry the clock past the one second delay at sixty frames a
  // second.
  runtime.RunFrames(61);
  EXPECT_EQ(seen, (std::vector<std::string>{"completed", "hidden", "error late"}));

  hidden.Dispose();
  completed.Dispose();
  error.Dispose();
}

TEST(FakeAdMediation, RecordsCallsWithoutTheAppKeys) {
  engine::Runtime runtime;
  FakeAdMediation ads(runtime);
  ads.SetAppKey(sdk::AdPlatform::Ios, "ios-secret");
  ads.SetAppKey(sdk::AdPlatform::Android, "android-secret");
  ads.SetConsentDeclined();
  ads.SetRewardedReady(true);
  EXPECT_TRUE(ads.IsRewardedReady());
  ads.ShowRewarded();
  ads.ShowBanner(sdk::BannerSize::Auto, sdk::BannerPosition::Bottom);

  // SetRewardedReady is missing because it sets up the fake and is not part of what the game
  // calls. A key entry names its platform only; the value can be checked through AppKeyEquals.
  const std::vector<std::string> expected{"SetAppKey(iOS)",  "SetAppKey(Android)", "SetConsentDeclined",
                                          "IsRewardedReady", "ShowRewarded",       "ShowBanner"};
  EXPECT_EQ(ads.Calls(), expected);
  EXPECT_TRUE(ads.AppKeyEquals(sdk::AdPlatform::Android, "android-secret"));
  EXPECT_FALSE(ads.AppKeyEquals(sdk::AdPlatform::Android, "ios-secret"));
  EXPECT_EQ(ads.Consent(), sdk::AdConsentState::Declined);
  EXPECT_TRUE(ads.BannerUp());
}

}  // namespace
}  // namespace testing_support
