/*
 * Fills the table of defaults once, in the constructor, as name and value pairs in the order of
 * the Add calls. The type of each stored value is settled by what its line passes: a bool, a
 * 64-bit integer through Int, or a double. Afterwards the list is just read.
 */
#include "services/velmora_remote_config/Services/RemoteConfigDefaultValuesService.hpp"

#include "services/velmora_remote_config/Helpers/RemoteConfigKeys.hpp"

#include <cstdint>
#include <string>

namespace Velmora::Scripts::RemoteConfig {
namespace {

// Appends without looking for an equal key, so a key added twice would stand in the list twice.
// The key's text is copied into a string of its own.
void Add(sdk::RemoteValues& values, std::string_view key, sdk::RemoteValue value) {
  values.emplace_back(std::string(key), std::move(value));
}

// Whole-number defaults are kept as integers; a read as a double keeps the number.
sdk::RemoteValue Int(int32_t value) { return static_cast<int64_t>(value); }

}  // namespace

RemoteConfigDefaultValuesService::RemoteConfigDefaultValuesService() {
  using K = RemoteConfigKeys;
  // A reference, so the calls below fill the member itself and not a copy.
  sdk::RemoteValues& v = defaultsValues;
  // Int fixes the type as int64_t; a bare 20 would be an int and leave the choice to RemoteValue's
  // own conversion.
  Add(v, K::RateApplicationReminderFrequency, Int(20));
  Add(v, K::RateApplicationMinEndGameCount, Int(10));
  Add(v, K::AdBannerPauseEnabled, false);
  Add(v, K::AdBannerLevelsEnabled, true);
  Add(v, K::AdBannerSplashEnabled, true);
  Add(v, K::AdBannerOptionsEnabled, true);
  Add(v, K::AdBannerRewardedEnabled, false);
  Add(v, K::AdBannerInGameEnabled, false);
  Add(v, K::AdBannerEndGameEnabled, true);
  // The delays grow from one reminder to the next. In minutes, 720 is 12 hours, 1440 one day, 2880
  // two, 4320 three, 10080 seven and 14400 ten days.
  Add(v, K::NotificationReminder1Minutes, Int(720));
  Add(v, K::NotificationReminder2Minutes, Int(1440));
  Add(v, K::NotificationReminder3Minutes, Int(2880));
  Add(v, K::NotificationReminder4Minutes, Int(4320));
  Add(v, K::NotificationReminder5Minutes, Int(10080));
  Add(v, K::NotificationReminder6Minutes, Int(14400));
  Add(v, K::AdInterstitialMinLevelToShow, Int(5));
  Add(v, K::AdInterstitialEndGameToSplashEnabled, true);
  Add(v, K::AdInterstitialEndGameToInGameRetryEnabled, true);
  Add(v, K::AdInterstitialEndGameToInGameNextEnabled, true);
  Add(v, K::AdInterstitialInGameToSplashEnabled, true);
  Add(v, K::AdInterstitialInGameToPauseEnabled, false);
  Add(v, K::AdInterstitialInGameToEndGameEnabled, false);
  Add(v, K::AdInterstitialLevelsToSplashEnabled, false);
  Add(v, K::AdInterstitialLoadingToSplashEnabled, false);
  Add(v, K::AdInterstitialOptionsToSplashEnabled, false);
  Add(v, K::AdInterstitialPauseToInGameResumeEnabled, false);
  Add(v, K::AdInterstitialPauseToInGameRetryEnabled, true);
  Add(v, K::AdInterstitialPauseToSplashEnabled, false);
  Add(v, K::AdInterstitialSplashToInGameEnabled, false);
  Add(v, K::AdInterstitialSplashToOptionsEnabled, false);
  Add(v, K::AdInterstitialSplashToLevelEnabled, false);
  // The decimal point makes this a double, unlike the whole numbers around it.
  Add(v, K::AdInterstitialMinDelay, 90.0);
  Add(v, K::AdInterstitialMaxAttemptsInDelay, Int(5));
  Add(v, K::RateTheGameMinEndGameCount, Int(10));
  Add(v, K::RateTheGameRepeatFrequency, Int(20));
}

}  // namespace Velmora::Scripts::RemoteConfig
