#pragma once
// IAdMediation: the ad-mediation service — app keys per platform, the player's consent,
// interstitials, rewarded videos and the banner, the names of the networks that served them,
// and a native log line and toast.
//
// What every implementation promises:
// - Events are delivered on the main thread, on a later frame than the call that caused them,
//   never inside it (On(event) observers are called from the frame loop).
// - Every load and show ends in an event within a bounded real time: a load in loaded/cached/
//   fetched or in an error, a show in shown ... hidden or in an error. A show that cannot be
//   carried out (nothing ready, another ad on screen) answers with the error event of its kind.
// - App keys are secrets: they appear in no log line, exception text or record — only the
//   key's name (its platform) does.

#include "platform/rx/Observable.hpp"
#include "platform/sdk/ads/AdEvent.hpp"

#include <string>
#include <string_view>

namespace sdk {

class IAdMediation {
 public:
  virtual ~IAdMediation() = default;

  virtual void SetAppKey(AdPlatform platform, std::string_view key) = 0;

  // The player's consent. AskConsent leaves the question to the service's own prompt.
  virtual void SetConsentAccepted() = 0;
  virtual void SetConsentDeclined() = 0;
  virtual void AskConsent() = 0;

  // Interstitials. StartInterstitialLoading also keeps them loading: once one has been shown
  // and closed, the next one is loaded without being asked.
  virtual void StartInterstitialLoading() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial() = 0;
  // The network of the last interstitial shown; empty before the first.
  virtual std::string InterstitialLastNetwork() const = 0;

  // The banner. Showing replaces a banner already up; hiding one that is not up does nothing.
  virtual void ShowBanner(BannerSize size, BannerPosition position) = 0;
  virtual void HideBanner() = 0;
  // The network of the banner on screen; empty when there is none.
  virtual std::string BannerNetwork() const = 0;

  // Rewarded videos.
  virtual void FetchRewarded() = 0;
  virtual bool IsRewardedReady() const = 0;
  virtual void ShowRewarded() = 0;
  // The network of the last rewarded video shown; empty before the first.
  virtual std::string RewardedLastNetwork() const = 0;

  // A line in the device log, and a short message on screen.
  virtual void NativeLog(std::string_view text) = 0;
  virtual void NativeToast(std::string_view text) = 0;

  // The stream of one event: the error message for the error events, an empty text otherwise.
  // Each subscription is one handler; disposing it removes the handler.
  virtual rx::Observable<std::string> On(AdEvent event) = 0;
};

}  // namespace sdk
