#pragma once
// The events the ad-mediation service raises, and the small value types of its calls.

#include <cstdint>
#include <string_view>

namespace sdk {

// One value per event the service raises. Error events carry the service's message with them;
// every other event carries an empty text.
enum class AdEvent : int32_t {
  BannerClicked = 0,
  BannerError = 1,
  BannerLoaded = 2,
  BannerShown = 3,
  InterstitialCached = 4,
  InterstitialClicked = 5,
  InterstitialError = 6,
  InterstitialHidden = 7,
  InterstitialShown = 8,
  RewardedClicked = 9,
  RewardedCompleted = 10,
  RewardedError = 11,
  RewardedFetchError = 12,
  RewardedFetched = 13,
  RewardedHidden = 14,
  RewardedShown = 15,
};

inline constexpr int32_t kAdEventCount = 16;

// "InterstitialCached", ...; the decimal number for a value outside the list.
std::string_view AdEventName(AdEvent event);
bool IsAdErrorEvent(AdEvent event);

// The platforms an app key is given for.
enum class AdPlatform : int32_t { Android = 0, Ios = 1 };

std::string_view AdPlatformName(AdPlatform platform);

enum class BannerSize : int32_t { Auto = 0 };
enum class BannerPosition : int32_t { Bottom = 0, Top = 1 };

// The player's consent as last told to the service.
enum class AdConsentState : int32_t { NotGiven = 0, Accepted = 1, Declined = 2, Asked = 3 };

}  // namespace sdk
