/*
 * Gives each remote value a compile-time constant, so that code refers to a checked identifier and
 * the lookup text is written once. The constants carry neither type nor default;
 * RemoteConfigDefaultValuesService pairs each of them with both, so a new key needs a line there
 * too. A constant can be renamed freely, but a changed string no longer matches the value held by
 * the service.
 */
#pragma once
// The names of the game's remote-configuration values, as the remote service holds them.

#include <string_view>

namespace Velmora::Scripts::RemoteConfig {

// The views point at string literals, which last for the whole run, so a key can be kept without
// copying its text.
struct RemoteConfigKeys {
  // Rate the app.
  static constexpr std::string_view RateApplicationReminderFrequency = "rate_application_reminder_frequency";
  // A separate value from RateTheGameMinEndGameCount below, although both default to 10; changing
  // one leaves the other as it is.
  static constexpr std::string_view RateApplicationMinEndGameCount = "rate_application_min_end_game_count";
  // Banner per menu.
  static constexpr std::string_view AdBannerPauseEnabled = "ad_banner_pause_enabled";
  static constexpr std::string_view AdBannerLevelsEnabled = "ad_banner_levels_enabled";
  static constexpr std::string_view AdBannerSplashEnabled = "ad_banner_splash_enabled";
  static constexpr std::string_view AdBannerOptionsEnabled = "ad_banner_options_enabled";
  static constexpr std::string_view AdBannerRewardedEnabled = "ad_banner_rewarded_enabled";
  // The text writes "ingame" as one word, and "endgame" likewise; a spelling such as "in_game"
  // would be a different key.
  static constexpr std::string_view AdBannerInGameEnabled = "ad_banner_ingame_enabled";
  static constexpr std::string_view AdBannerEndGameEnabled = "ad_banner_endgame_enabled";
  // Reminder delays in minutes.
  static constexpr std::string_view NotificationReminder1Minutes = "notification_reminder_delay_minutes_1";
  // In the text the number stands at the very end, after "minutes", while the constant has it in
  // the middle.
  static constexpr std::string_view NotificationReminder2Minutes = "notification_reminder_delay_minutes_2";
  static constexpr std::string_view NotificationReminder3Minutes = "notification_reminder_delay_minutes_3";
  static constexpr std::string_view NotificationReminder4Minutes = "notification_reminder_delay_minutes_4";
  static constexpr std::string_view NotificationReminder5Minutes = "notification_reminder_delay_minutes_5";
  static constexpr std::string_view NotificationReminder6Minutes = "notification_reminder_delay_minutes_6";
  // Interstitials: the lowest level, then one switch per menu path.
  static constexpr std::string_view AdInterstitialMinLevelToShow = "ad_interstitial_min_level_to_show";
  // Names read from the menu being left to the menu being entered. Direction matters:
  // InGameToPause and PauseToInGameResume are separate switches.
  static constexpr std::string_view AdInterstitialEndGameToSplashEnabled = "ad_interstitial_endgame_to_splash_enabled";
  // Two switches cover the same pair of menus; the ending, retry or next, tells them apart.
  static constexpr std::string_view AdInterstitialEndGameToInGameRetryEnabled =
      "ad_interstitial_endgame_to_ingame_retry_enabled";
  static constexpr std::string_view AdInterstitialEndGameToInGameNextEnabled =
      "ad_interstitial_endgame_to_ingame_next_enabled";
  // The text contains "next" although the constant does not, and the same holds for the four keys
  // after it. Lookup goes by the exact text, so do not shorten it to match the constant.
  static constexpr std::string_view AdInterstitialInGameToSplashEnabled =
      "ad_interstitial_ingame_to_splash_next_enabled";
  static constexpr std::string_view AdInterstitialInGameToPauseEnabled = "ad_interstitial_ingame_to_pause_next_enabled";
  static constexpr std::string_view AdInterstitialInGameToEndGameEnabled =
      "ad_interstitial_ingame_to_endgame_next_enabled";
  static constexpr std::string_view AdInterstitialLevelsToSplashEnabled =
      "ad_interstitial_levels_to_splash_next_enabled";
  static constexpr std::string_view AdInterstitialLoadingToSplashEnabled =
      "ad_interstitial_loading_to_splash_next_enabled";
  static constexpr std::string_view AdInterstitialOptionsToSplashEnabled = "ad_interstitial_options_to_splash_enabled";
  static constexpr std::string_view AdInterstitialPauseToInGameResumeEnabled =
      "ad_interstitial_pause_to_ingame_resume_enabled";
  static constexpr std::string_view AdInterstitialPauseToInGameRetryEnabled =
      "ad_interstitial_pause_to_ingame_retry_enabled";
  static constexpr std::string_view AdInterstitialPauseToSplashEnabled = "ad_interstitial_pause_to_splash_enabled";
  static constexpr std::string_view AdInterstitialSplashToInGameEnabled = "ad_interstitial_splash_to_ingame_enabled";
  static constexpr std::string_view AdInterstitialSplashToOptionsEnabled = "ad_interstitial_splash_to_options_enabled";
  // Singular "level" here, plural "levels" in the opposite direction.
  static constexpr std::string_view AdInterstitialSplashToLevelEnabled = "ad_interstitial_splash_to_level_enabled";
  // Interstitial spacing: seconds of real time between two, and attempts that override it.
  static constexpr std::string_view AdInterstitialMinDelay = "ad_interstitial_min_delay";
  // Works together with the delay above: at the defaults of 90 seconds and 5 attempts, enough
  // attempts can let an interstitial through before the 90 seconds are over.
  static constexpr std::string_view AdInterstitialMaxAttemptsInDelay = "ad_interstitial_max_attempts_in_delay";
  // Installed as defaults; nothing reads them.
  static constexpr std::string_view RateTheGameMinEndGameCount = "rate_the_game_min_end_game_count";
  static constexpr std::string_view RateTheGameRepeatFrequency = "rate_the_game_repeat_frequency";
};

}  // namespace Velmora::Scripts::RemoteConfig
