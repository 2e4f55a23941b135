#pragma once
// FakeAdMediation: a recording ad service for tests. It records every call (Calls(), in
// order; app keys only by platform), answers the readiness and network queries with what the
// test set, and raises no event of its own: the test fires each event (Fire), which is
// delivered like a real service's — on the main thread in a later frame, never inside Fire.
//
//   FakeAdMediation ads(runtime);
//   ads.SetInterstitialReady(true);
//   controller.Show();                                   // calls ads.ShowInterstitial()
//   EXPECT_EQ(ads.Count("ShowInterstitial"), 1);
//   ads.Fire(sdk::AdEvent::InterstitialHidden);
//   runtime.Step();                                      // delivered now

#include "platform/sdk/ads/AdEventHub.hpp"
#include "platform/sdk/ads/IAdMediation.hpp"

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {
// How test failures print a delivered event.
inline void PrintTo(const DeliveredAdEvent& event, std::ostream* out) {
  *out << AdEventName(event.event);
  if (!event.message.empty()) *out << "(\"" << event.message << "\")";
}
}  // namespace sdk

namespace testing_support {

class FakeAdMediation final : public sdk::IAdMediation {
 public:
  explicit FakeAdMediation(engine::Runtime& runtime) : hub_(runtime) {}

  // ---- what the test controls ----
  void SetInterstitialReady(bool ready) { interstitialReady_ = ready; }
  void SetRewardedReady(bool ready) { rewardedReady_ = ready; }
  void SetInterstitialLastNetwork(std::string name) { interstitialNetwork_ = std::move(name); }
  void SetRewardedLastNetwork(std::string name) { rewardedNetwork_ = std::move(name); }
  void SetBannerNetwork(std::string name) { bannerNetwork_ = std::move(name); }
  // Delivered in the next frame's task phase / after `seconds` of real time.
  void Fire(sdk::AdEvent event, std::string message = {}) { hub_.Raise(event, std::move(message)); }
  void FireAfter(double seconds, sdk::AdEvent event, std::string message = {}) {
    hub_.RaiseAfter(seconds, event, std::move(message));
  }

  // ---- what the test reads ----
  // "SetAppKey(Android)", "SetConsentAccepted", "ShowBanner", "IsInterstitialReady", ...
  const std::vector<std::string>& Calls() const { return calls_; }
  int Count(std::string_view name) const;
  // Compares without printing the key.
  bool AppKeyEquals(sdk::AdPlatform platform, std::string_view key) const;
  sdk::AdConsentState Consent() const { return consent_; }
  bool BannerUp() const { return bannerUp_; }
  const std::vector<std::string>& NativeLogs() const { return nativeLogs_; }
  const std::vector<std::string>& Toasts() const { return toasts_; }
  const std::vector<sdk::DeliveredAdEvent>& Delivered() const { return hub_.Delivered(); }

  // ---- IAdMediation ----
  void SetAppKey(sdk::AdPlatform platform, std::string_view key) override;
  void SetConsentAccepted() override;
  void SetConsentDeclined() override;
  void AskConsent() override;
  void StartInterstitialLoading() override { Record("StartInterstitialLoading"); }
  bool IsInterstitialReady() const override;
  void ShowInterstitial() override { Record("ShowInterstitial"); }
  std::string InterstitialLastNetwork() const override;
  void ShowBanner(sdk::BannerSize size, sdk::BannerPosition position) override;
  void HideBanner() override;
  std::string BannerNetwork() const override;
  void FetchRewarded() override { Record("FetchRewarded"); }
  bool IsRewardedReady() const override;
  void ShowRewarded() override { Record("ShowRewarded"); }
  std::string RewardedLastNetwork() const override;
  void NativeLog(std::string_view text) override;
  void NativeToast(std::string_view text) override;
  rx::Observable<std::string> On(sdk::AdEvent event) override { return hub_.On(event); }

 private:
  void Record(std::string call) const { calls_.push_back(std::move(call)); }

  sdk::AdEventHub hub_;
  mutable std::vector<std::string> calls_;
  std::array<std::string, 2> appKeys_;
  sdk::AdConsentState consent_ = sdk::AdConsentState::NotGiven;
  bool interstitialReady_ = false;
  bool rewardedReady_ = false;
  bool bannerUp_ = false;
  std::string interstitialNetwork_;
  std::string rewardedNetwork_;
  std::string bannerNetwork_;
  std::vector<std::string> nativeLogs_;
  std::vector<std::string> toasts_;
};

}  // namespace testing_support
