/*
 * Simulates an ad network with timers on the runtime's real-time scheduler and work posted to a
 * later frame. A load goes from Load through its timer to LoadEnded, which picks success or
 * failure and raises the event through the hub; a show goes from Show through an overlay to
 * EndShow, reached by the display timer or the close button. Interstitials and rewarded videos
 * share one overlay, while banners and toasts have drawings of their own. Callbacks hold a watch
 * on the life token or are posted with it, so that work outliving the object does not touch it.
 */
#include "platform/sdk/ads/DesktopAdMediation.hpp"

#include "platform/engine/Runtime.hpp"
#include "platform/log/Log.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace sdk {
namespace {

// Gives the platform's place in the two-element key array. An enum can hold any number of its
// underlying type, so the range is checked here before anything is indexed.
std::size_t PlatformIndex(AdPlatform platform) {
  const auto index = static_cast<int32_t>(platform);
  if (index < 0 || index > 1) throw std::invalid_argument("not an ad platform: " + std::to_string(index));
  return static_cast<std::size_t>(index);
}

}  // namespace

DesktopAdMediation::DesktopAdMediation(engine::Runtime& runtime, DesktopAdOptions options)
    : runtime_(runtime), options_(options), hub_(runtime), random_(options.seed) {
  // Called only for its exception: a platform out of range fails at construction, not later inside
  // a load timer.
  PlatformIndex(options_.platform);
  const double fill = options_.fillRate;
  // SetFillRate leaves the rate alone when given NaN, so a valid one is put in place first. An
  // option of 1.7 ends as 1.0, and NaN ends as 0.9.
  options_.fillRate = 0.9;
  SetFillRate(fill);
}

DesktopAdMediation::~DesktopAdMediation() {
  // The token dies before anything else is torn down, so a callback that still runs finds its
  // watch expired.
  life_.Kill();
  interstitial_.load.Dispose();
  rewarded_.load.Dispose();
  banner_.load.Dispose();
  displayTimer_.Dispose();
  for (ToastOnScreen& shown : toastsOnScreen_) shown.timer.Dispose();
  overlay_.reset();
  bannerStrip_.reset();
  toast_.reset();
}

void DesktopAdMediation::SetFillRate(double fillRate) {
  // Tested before the clamp because NaN compares false with both bounds and would pass through
  // std::clamp unchanged.
  if (std::isnan(fillRate)) {
    logging::Warning("Ad SDK: a fill rate that is not a number is ignored");
    return;
  }
  options_.fillRate = std::clamp(fillRate, 0.0, 1.0);
  logging::Info("Ad SDK: fill rate {}", options_.fillRate);
}

void DesktopAdMediation::SetAppKey(AdPlatform platform, std::string_view key) {
  appKeys_[PlatformIndex(platform)] = std::string(key);
  if (key.empty())
    logging::Warning("Ad SDK: the {} app key is empty", AdPlatformName(platform));
  else
    logging::Info("Ad SDK: {} app key set", AdPlatformName(platform));
}

void DesktopAdMediation::SetConsentAccepted() {
  consent_ = AdConsentState::Accepted;
  logging::Info("Ad SDK: consent accepted");
}

void DesktopAdMediation::SetConsentDeclined() {
  consent_ = AdConsentState::Declined;
  logging::Info("Ad SDK: consent declined");
}

void DesktopAdMediation::AskConsent() {
  // The desktop network has no prompt of its own: the game's consent screen is the only one.
  consent_ = AdConsentState::Asked;
  logging::Info("Ad SDK: consent to be asked");
}

void DesktopAdMediation::StartInterstitialLoading() {
  keepInterstitialsLoaded_ = true;
  Load(Format::Interstitial);
}

void DesktopAdMediation::ShowInterstitial() { Show(Format::Interstitial); }

void DesktopAdMediation::FetchRewarded() { Load(Format::Rewarded); }

void DesktopAdMediation::ShowRewarded() { Show(Format::Rewarded); }

void DesktopAdMediation::ShowBanner(BannerSize, BannerPosition) {
  // A new banner replaces the one up (or on its way).
  ++bannerGeneration_;
  bannerWanted_ = true;
  RemoveBanner();
  // A load still waiting on its timer is stopped here; one already posted by LoadEnded is stopped
  // by the changed generation number. Both flags must be cleared as well, or Load would return at
  // once and no new banner would come.
  banner_.load.Dispose();
  banner_.loading = false;
  banner_.ready = false;
  Load(Format::Banner);
}

void DesktopAdMediation::HideBanner() {
  // Makes a banner callback already posted by LoadEnded return without drawing, since it carries
  // the older number.
  ++bannerGeneration_;
  bannerWanted_ = false;
  RemoveBanner();
  banner_.load.Dispose();
  banner_.loading = false;
  banner_.ready = false;
}

void DesktopAdMediation::RemoveBanner() {
  bannerVisible_ = false;
  bannerStrip_.reset();
}

std::string DesktopAdMediation::BannerNetwork() const { return bannerVisible_ ? banner_.lastNetwork : std::string(); }

void DesktopAdMediation::NativeLog(std::string_view text) { logging::Info("Ad SDK log: {}", text); }

void DesktopAdMediation::NativeToast(std::string_view text) {
  toasts_.emplace_back(text);
  logging::Info("Ad SDK toast: {}", text);
  // The timer of the line pushed out must go with it, because each timer removes whatever is at
  // the front. With toasts at 0, 0.5, 1, 1.5 and 1.8 seconds, the fifth pushes out the first; the
  // first one's timer, left running, would remove the second at 2.0 instead of 2.5.
  if (toastsOnScreen_.size() == kMaxToastLines) {
    toastsOnScreen_.front().timer.Dispose();
    toastsOnScreen_.pop_front();
  }
  // Every toast lasts as long, so the oldest one on screen is always the next to go.
  rx::Subscription timer =
      runtime_.scheduler().Schedule(rx::TimeKind::Real, kToastSeconds, [this, watch = life_.Watch()] {
        if (watch.expired() || toastsOnScreen_.empty()) return;
        toastsOnScreen_.pop_front();
        ShowToasts();
      });
  toastsOnScreen_.push_back({std::string(text), std::move(timer)});
  ShowToasts();
}

void DesktopAdMediation::ShowToasts() {
  if (toastsOnScreen_.empty()) {
    toast_.reset();
    return;
  }
  // A scene change takes the drawing with the rest of the scene: draw a fresh one.
  if (!toast_ || !toast_->IsShown()) toast_ = std::make_unique<AdToast>(runtime_);
  std::vector<std::string> lines;
  for (const ToastOnScreen& shown : toastsOnScreen_) lines.push_back(shown.text);
  toast_->SetLines(lines);
}

DesktopAdMediation::Slot& DesktopAdMediation::SlotOf(Format format) {
  switch (format) {
    case Format::Interstitial:
      return interstitial_;
    case Format::Rewarded:
      return rewarded_;
    case Format::Banner:
      return banner_;
  }
  // Reached only by a value outside the enum; the switch covers its three names.
  return interstitial_;
}

double DesktopAdMediation::Bounded(double seconds) const {
  // Infinity and NaN count as no delay, like a negative number; only finite values are cut to the
  // limit. So 45 gives 30, while infinity gives 0.
  if (!std::isfinite(seconds) || seconds < 0.0) return 0.0;
  return std::min(seconds, kMaxSeconds);
}

bool DesktopAdMediation::Fills() {
  // At the two ends the answer is fixed and no number is drawn, so the generator does not advance.
  // In between, with a rate of 0.9, a draw of 0.35 fills and one of 0.95 does not.
  if (options_.fillRate >= 1.0) return true;
  if (options_.fillRate <= 0.0) return false;
  return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < options_.fillRate;
}

void DesktopAdMediation::Load(Format format) {
  Slot& slot = SlotOf(format);
  if (slot.ready || slot.loading) return;
  slot.loading = true;
  slot.load = runtime_.scheduler().Schedule(rx::TimeKind::Real, Bounded(options_.loadLatencySeconds),
                                            [this, watch = life_.Watch(), format] {
                                              if (!watch.expired()) LoadEnded(format);
                                            });
}

void DesktopAdMediation::LoadEnded(Format format) {
  Slot& slot = SlotOf(format);
  const bool hasKey = !appKeys_[PlatformIndex(options_.platform)].empty();
  // The key is tested first, so a load without one never reaches Fills and uses up no random
  // number.
  const char* failure = !hasKey ? kNoAppKey : (Fills() ? nullptr : kNoFill);
  if (!hasKey) logging::Warning("Ad SDK: no {} app key; nothing can load", AdPlatformName(options_.platform));

  // A failed load frees the slot at once, so the next request can start. A successful one keeps
  // the flag until its posted callback runs, which holds off a second load in between.
  if (failure) slot.loading = false;
  if (format == Format::Banner) {
    if (failure) {
      hub_.Raise(AdEvent::BannerError, failure);
      return;
    }
    // The banner goes up in the next frame unless it was hidden or replaced meanwhile.
    runtime_.Post(life_, [this, generation = bannerGeneration_] {
      if (generation != bannerGeneration_) return;
      banner_.loading = false;
      bannerVisible_ = true;
      banner_.lastNetwork = kNetworkName;
      bannerStrip_ = std::make_unique<AdBanner>(runtime_, kNetworkName, [this, watch = life_.Watch()] {
        if (!watch.expired()) hub_.Raise(AdEvent::BannerClicked);
      });
      hub_.Raise(AdEvent::BannerLoaded);
      hub_.Raise(AdEvent::BannerShown);
    });
    return;
  }

  const bool interstitial = format == Format::Interstitial;
  if (failure) {
    hub_.Raise(interstitial ? AdEvent::InterstitialError : AdEvent::RewardedFetchError, failure);
    return;
  }
  // Ready from the frame whose task phase also delivers the event, so the two agree; until
  // then the load still counts as on its way.
  runtime_.Post(life_, [this, format] {
    SlotOf(format).loading = false;
    SlotOf(format).ready = true;
  });
  hub_.Raise(interstitial ? AdEvent::InterstitialCached : AdEvent::RewardedFetched);
}

void DesktopAdMediation::Show(Format format) {
  const bool interstitial = format == Format::Interstitial;
  const AdEvent error = interstitial ? AdEvent::InterstitialError : AdEvent::RewardedError;
  // Tests the pointer and not IsShown(): if a scene change destroys the picture, the ad still
  // counts as on screen until EndShow runs.
  if (overlay_) {
    hub_.Raise(error, kAdOnScreen);
    return;
  }
  Slot& slot = SlotOf(format);
  if (!slot.ready) {
    hub_.Raise(error, kNothingReady);
    return;
  }
  // One load serves one show. Clearing the flag here also lets the next load begin while this ad
  // is still up.
  slot.ready = false;
  slot.lastNetwork = kNetworkName;
  onScreen_ = format;
  ending_ = false;

  const AdOverlayTexts texts = interstitial
                                   ? AdOverlayTexts{"Advertisement", "A test ad served by DesktopNetwork", "Close"}
                                   : AdOverlayTexts{"Rewarded video", "Watch to the end to earn the reward", "Skip"};
  overlay_ = std::make_unique<AdOverlay>(
      runtime_, texts,
      [this, watch = life_.Watch()] {
        // The button's own delivery must not destroy the button: the overlay ends next frame.
        if (watch.expired() || ending_) return;
        // Further presses are ignored from here on, and the display timer learns that the ad was
        // closed early.
        ending_ = true;
        runtime_.Post(life_, [this] { EndShow(false); });
      },
      [this, watch = life_.Watch(), interstitial] {
        if (watch.expired()) return;
        hub_.Raise(interstitial ? AdEvent::InterstitialClicked : AdEvent::RewardedClicked);
      });
  hub_.Raise(interstitial ? AdEvent::InterstitialShown : AdEvent::RewardedShown);
  displayTimer_ = runtime_.scheduler().Schedule(rx::TimeKind::Real, Bounded(options_.displaySeconds),
                                                [this, watch = life_.Watch()] {
                                                  // If time runs out between the press and the posted
                                                  // EndShow, the ad still counts as skipped: a
                                                  // rewarded video gives hidden without completed.
                                                  if (!watch.expired()) EndShow(!ending_);
                                                });
}

void DesktopAdMediation::EndShow(bool completed) {
  // The timer and the close button can both lead here for one ad; whichever comes second finds no
  // overlay and returns, so hidden is not raised twice.
  if (!overlay_) return;
  displayTimer_.Dispose();
  overlay_.reset();
  if (onScreen_ == Format::Rewarded) {
    if (completed) hub_.Raise(AdEvent::RewardedCompleted);
    hub_.Raise(AdEvent::RewardedHidden);
    return;
  }
  hub_.Raise(AdEvent::InterstitialHidden);
  if (keepInterstitialsLoaded_) Load(Format::Interstitial);
}

}  // namespace sdk
