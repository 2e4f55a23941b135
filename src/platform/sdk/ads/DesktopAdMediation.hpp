#pragma once
// DesktopAdMediation: the ad service of a desktop run — a simulated ad network on this machine.
//
// - Loading (an interstitial, a rewarded video, a banner) takes `loadLatencySeconds` of real
//   time, then succeeds with probability `fillRate` (drawn from a generator seeded by `seed`,
//   so a headless run is repeatable) and raises cached / fetched / loaded, else the error of
//   its kind with "No fill". Without an app key for `platform` a load fails the same way with
//   "No app key". A load asked for while one is ready or on its way does nothing.
// - An interstitial or rewarded video is shown as an AdOverlay for `displaySeconds` of real
//   time. Interstitial: shown, then hidden when the time is up or the close button is pressed.
//   Rewarded: shown, then completed and hidden when the time is up; the skip button before
//   that gives hidden alone. A click on the ad raises the clicked event. Once an interstitial
//   has closed, the next one is loaded without being asked (after StartInterstitialLoading).
// - A show with nothing ready, or while another ad is on screen, answers with the error event
//   of its kind on a later frame.
// - ShowBanner loads a banner (loaded, then shown, or error); once shown it is drawn as an
//   AdBanner strip at the bottom of the screen until HideBanner or the next ShowBanner. A click
//   on the strip raises the banner's clicked event; clicks elsewhere pass beneath it. The state
//   is readable through BannerVisible().
// - NativeToast shows its text as an AdToast over everything for kToastSeconds of real time;
//   toasts given meanwhile are added below it, at most kMaxToastLines at once (the oldest goes
//   first). Every toast is also logged and kept in Toasts().
// - Every delay is cut to kMaxSeconds, so every request ends within a bounded real time.
// - App keys are kept but never written anywhere: the log names only the platform.
// - Lives on the main thread and must be destroyed before the runtime it was given; events
//   still on their way then are dropped.

#include "platform/engine/LifeToken.hpp"
#include "platform/rx/Disposable.hpp"
#include "platform/sdk/ads/AdBanner.hpp"
#include "platform/sdk/ads/AdEventHub.hpp"
#include "platform/sdk/ads/AdOverlay.hpp"
#include "platform/sdk/ads/AdToast.hpp"
#include "platform/sdk/ads/IAdMediation.hpp"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace sdk {

struct DesktopAdOptions {
  double fillRate = 0.9;
  double loadLatencySeconds = 1.5;
  double displaySeconds = 4.0;
  uint64_t seed = 0;
  // The platform whose app key this machine uses.
  AdPlatform platform = AdPlatform::Android;
};

class DesktopAdMediation final : public IAdMediation {
 public:
  static constexpr double kMaxSeconds = 30.0;
  static constexpr const char* kNetworkName = "DesktopNetwork";
  static constexpr const char* kNoFill = "No fill";
  static constexpr const char* kNoAppKey = "No app key";
  static constexpr const char* kNothingReady = "No ad ready";
  static constexpr const char* kAdOnScreen = "Another ad is on screen";
  static constexpr double kToastSeconds = 2.0;
  static constexpr std::size_t kMaxToastLines = 4;

  DesktopAdMediation(engine::Runtime& runtime, DesktopAdOptions options = {});
  DesktopAdMediation(const DesktopAdMediation&) = delete;
  DesktopAdMediation& operator=(const DesktopAdMediation&) = delete;
  ~DesktopAdMediation() override;

  // Clamped to 0..1; a value that is not a number is ignored (logged). Applies to loads that
  // begin afterwards. This is what the input script's ad-fill step sets.
  void SetFillRate(double fillRate);
  double FillRate() const { return options_.fillRate; }

  void SetAppKey(AdPlatform platform, std::string_view key) override;
  void SetConsentAccepted() override;
  void SetConsentDeclined() override;
  void AskConsent() override;
  AdConsentState Consent() const { return consent_; }

  void StartInterstitialLoading() override;
  bool IsInterstitialReady() const override { return interstitial_.ready; }
  void ShowInterstitial() override;
  std::string InterstitialLastNetwork() const override { return interstitial_.lastNetwork; }

  void ShowBanner(BannerSize size, BannerPosition position) override;
  void HideBanner() override;
  std::string BannerNetwork() const override;
  bool BannerVisible() const { return bannerVisible_; }

  void FetchRewarded() override;
  bool IsRewardedReady() const override { return rewarded_.ready; }
  void ShowRewarded() override;
  std::string RewardedLastNetwork() const override { return rewarded_.lastNetwork; }

  void NativeLog(std::string_view text) override;
  void NativeToast(std::string_view text) override;
  const std::vector<std::string>& Toasts() const { return toasts_; }
  // The toast drawn on screen; nullptr when none is.
  const AdToast* Toast() const { return toast_.get(); }

  rx::Observable<std::string> On(AdEvent event) override { return hub_.On(event); }

  // The overlay of the ad on screen; nullptr when none is.
  const AdOverlay* Overlay() const { return overlay_.get(); }
  // The banner drawn on screen; nullptr when none is.
  const AdBanner* Banner() const { return bannerStrip_.get(); }
  const std::vector<DeliveredAdEvent>& Delivered() const { return hub_.Delivered(); }

 private:
  enum class Format : int32_t { Interstitial = 0, Rewarded = 1, Banner = 2 };
  struct Slot {
    bool ready = false;
    bool loading = false;
    std::string lastNetwork;
    rx::Subscription load;
  };

  Slot& SlotOf(Format format);
  void Load(Format format);
  void LoadEnded(Format format);
  bool Fills();
  void Show(Format format);
  // The ad on screen ends: `completed` for a rewarded video watched to its end.
  void EndShow(bool completed);
  void RemoveBanner();
  double Bounded(double seconds) const;
  // Draws the toasts still on screen, or removes the drawing when none is.
  void ShowToasts();

  engine::Runtime& runtime_;
  DesktopAdOptions options_;
  AdEventHub hub_;
  std::mt19937_64 random_;
  std::array<std::string, 2> appKeys_;
  AdConsentState consent_ = AdConsentState::NotGiven;
  Slot interstitial_;
  Slot rewarded_;
  Slot banner_;
  bool keepInterstitialsLoaded_ = false;
  bool bannerVisible_ = false;
  bool bannerWanted_ = false;
  uint64_t bannerGeneration_ = 0;
  std::unique_ptr<AdOverlay> overlay_;
  std::unique_ptr<AdBanner> bannerStrip_;
  Format onScreen_ = Format::Interstitial;
  bool ending_ = false;
  rx::Subscription displayTimer_;
  std::vector<std::string> toasts_;
  struct ToastOnScreen {
    std::string text;
    rx::Subscription timer;
  };
  std::deque<ToastOnScreen> toastsOnScreen_;
  std::unique_ptr<AdToast> toast_;
  engine::LifeToken life_;
};

}  // namespace sdk
