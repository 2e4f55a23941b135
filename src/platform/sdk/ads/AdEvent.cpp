/*
 * Turns ad enum values into text and picks out the error events; the only state is a per-thread
 * buffer for numbers without a name.
 */
#include "platform/sdk/ads/AdEvent.hpp"

#include <array>
#include <string>

namespace sdk {

std::string_view AdEventName(AdEvent event) {
  // Indexed by the enum's number, so the order must match AdEvent: value 4 reads
  // "InterstitialCached".
  static constexpr std::array<std::string_view, kAdEventCount> kNames{
      "BannerClicked",      "BannerError",         "BannerLoaded",      "BannerShown",
      "InterstitialCached", "InterstitialClicked", "InterstitialError", "InterstitialHidden",
      "InterstitialShown",  "RewardedClicked",     "RewardedCompleted", "RewardedError",
      "RewardedFetchError", "RewardedFetched",     "RewardedHidden",    "RewardedShown"};
  const auto index = static_cast<int32_t>(event);
  if (index >= 0 && index < kAdEventCount) return kNames[static_cast<std::size_t>(index)];
  // Unnamed values print as their number; kept per thread so the view stays valid for the caller.
  thread_local std::string number;
  // The next unnamed value on this thread overwrites the text; copy the view to keep it longer.
  number = std::to_string(index);
  return number;
}

bool IsAdErrorEvent(AdEvent event) {
  return event == AdEvent::BannerError || event == AdEvent::InterstitialError || event == AdEvent::RewardedError ||
         event == AdEvent::RewardedFetchError;
}

std::string_view AdPlatformName(AdPlatform platform) {
  switch (platform) {
    case AdPlatform::Android:
      return "Android";
    case AdPlatform::Ios:
      return "iOS";
  }
  // Reached only by a value cast from outside the enum.
  return "unknown platform";
}

}  // namespace sdk
