// Reads of the remote-configuration values: the version gate that decides on every read whether
// fetched values apply, the conversions between value kinds, the 32-bit narrowing, and the game's
// in-code defaults.

#include "platform/di/Di.hpp"
#include "services/remote_config/Contracts/IConfigValuesService.hpp"
#include "services/remote_config/Models/ApplicationVersion.hpp"
#include "services/remote_config/Services/ConfigValuesService.hpp"
#include "services/velmora_remote_config/Helpers/RemoteConfigKeys.hpp"
#include "services/velmora_remote_config/Installers/RemoteConfigInstaller.hpp"
#include "services/velmora_remote_config/Services/RemoteConfigDefaultValuesService.hpp"
#include "support/FakeRemoteConfig.hpp"
#include "support/GameHarness.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace PluginsAdditions::FirebaseAdditions::RemoteConfig;
using Velmora::Scripts::RemoteConfig::RemoteConfigDefaultValuesService;
using Velmora::Scripts::RemoteConfig::RemoteConfigInstaller;
using Keys = Velmora::Scripts::RemoteConfig::RemoteConfigKeys;

// Runs the real value service over a fake remote service. A test calls Start first, which builds
// the container and sets the service pointer, and then FetchAndActivate as often as it needs.
class ConfigValues : public ::testing::Test {
 protected:
  // A container with the game's defaults and the reads of an app of version `appVersion`.
  void Start(std::string appVersion) {
    game.RunInstallers(std::vector<testing_support::GameHarness::Install>{[this, appVersion](di::DiContainer& c) {
      c.BindInstance(remoteConfig, di::Interfaces<sdk::IRemoteConfig>{}, {.bindSelf = false});
      RemoteConfigInstaller().InstallBindings(c);
      // Bound through a factory because the version is a constructor argument. The lambda holds
      // its own copy, so the binding does not depend on Start's parameter staying alive.
      c.BindSingle<ConfigValuesService>(di::Interfaces<IConfigValuesService>{}, {},
                                        [appVersion] { return std::make_unique<ConfigValuesService>(appVersion); });
    }});
    service = &game.Resolve<IConfigValuesService>();
    // Makes the two SetDefaults calls, one per namespace, before any test reads a value.
    service->InitializeDefaultValue();
  }

  // The remote service holds `values`; they are fetched and activated.
  void FetchAndActivate(sdk::RemoteValues values) {
    // The order matters: the values are set, the fetch is answered by hand, a frame lets the
    // callback run, and Activate comes last. The callback writes to a local variable, so it must
    // have run before this returns. A failed ASSERT leaves this helper only, not the calling test.
    remoteConfig.SetRemoteValues(std::move(values));
    bool answered = false;
    remoteConfig.Fetch(0.0, [&answered](sdk::RemoteFetchStatus) { answered = true; });
    ASSERT_TRUE(remoteConfig.AnswerFetch(sdk::RemoteFetchStatus::Completed));
    game.StepFrames(1);
    ASSERT_TRUE(answered);
    ASSERT_TRUE(remoteConfig.Activate());
  }

  // Remote values unlike every in-code default, with the given target version.
  static sdk::RemoteValues RemoteValuesFor(sdk::RemoteValue target) {
    // Each value differs from its default, so a read tells which side it came from: 25 against 10,
    // false against true, 60.5 against 90, 5000000000 against 14400. The last also lies beyond 32
    // bits, so GetLongValue has to keep the full width.
    return {{"target_application_version", std::move(target)},
            {std::string(Keys::RateApplicationMinEndGameCount), int64_t{25}},
            {std::string(Keys::AdBannerSplashEnabled), false},
            {std::string(Keys::AdInterstitialMinDelay), 60.5},
            {std::string(Keys::NotificationReminder6Minutes), int64_t{5000000000}}};
  }

  // Declared before the fake remote service, whose initialiser uses the runtime.
  testing_support::GameHarness game;
  testing_support::FakeRemoteConfig remoteConfig{game.runtime()};
  // Null until Start has run; the container owns the object.
  IConfigValuesService* service = nullptr;
};

// The name becomes part of the generated test name, so it has to be unique and made of letters,
// digits or underscores. The target is a RemoteValue because it may be stored as text or as a
// number.
struct GateCase {
  const char* name;
  sdk::RemoteValue target;
  std::string appVersion;
  bool fetchedApply;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing case.
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name << " (app " << c.appVersion << ")"; }

class VersionGate : public ConfigValues, public ::testing::WithParamInterface<GateCase> {};

// The target is the highest app version that may use the fetched values. The gate works as a
// whole: either all the kinds of read take the fetched value or all take the default.
TEST_P(VersionGate, FetchedValuesApplyOnlyUpToTheTargetVersion) {
  const GateCase& c = GetParam();
  Start(c.appVersion);
  FetchAndActivate(RemoteValuesFor(c.target));

  if (c.fetchedApply) {
    EXPECT_EQ(service->GetIntValue(Keys::RateApplicationMinEndGameCount), 25);
    EXPECT_FALSE(service->GetBoolValue(Keys::AdBannerSplashEnabled));
    EXPECT_DOUBLE_EQ(service->GetDoubleValue(Keys::AdInterstitialMinDelay), 60.5);
    EXPECT_EQ(service->GetLongValue(Keys::NotificationReminder6Minutes), 5000000000);
    // A double read as text has no padding zeros: here 60.5 gives "60.5", and in the other branch
    // 90.0 gives "90".
    EXPECT_EQ(service->GetStringValue(Keys::AdInterstitialMinDelay), "60.5");
  } else {
    EXPECT_EQ(service->GetIntValue(Keys::RateApplicationMinEndGameCount), 10);
    EXPECT_TRUE(service->GetBoolValue(Keys::AdBannerSplashEnabled));
    EXPECT_DOUBLE_EQ(service->GetDoubleValue(Keys::AdInterstitialMinDelay), 90.0);
    EXPECT_EQ(service->GetLongValue(Keys::NotificationReminder6Minutes), 14400);
    EXPECT_EQ(service->GetStringValue(Keys::AdInterstitialMinDelay), "90");
  }
}

// Fetched values apply when the target is at least the app version, compared part by part as
// numbers. A part left out ranks below 0, so app 1.4.0 is above target 1.4 and reads defaults,
// while target 1.4.0 covers app 1.4. For 1.5 against 1.4.9 the second part decides and the 9 has
// no say. If either side does not parse as a version, the defaults apply.
INSTANTIATE_TEST_SUITE_P(Targets, VersionGate,
                         ::testing::Values(GateCase{"NoTarget", std::string(), "1.4", false},
                                           GateCase{"SameVersion", std::string("1.4"), "1.4", true},
                                           GateCase{"AppHasExtraBuild", std::string("1.4"), "1.4.0", false},
                                           GateCase{"TargetHasExtraBuild", std::string("1.4.0"), "1.4", true},
                                           GateCase{"HigherMinorBeatsHigherBuild", std::string("1.5"), "1.4.9", true},
                                           GateCase{"LowerTarget", std::string("1.3.9"), "1.4", false},
                                           GateCase{"ComparedAsNumbersNotText", std::string("10.0"), "9.9.9.9", true},
                                           GateCase{"TwoBelowTen", std::string("2.0"), "10.0", false},
                                           GateCase{"RevisionDecides", std::string("1.4.0.2"), "1.4.0.3", false},
                                           GateCase{"TargetStoredAsNumber", 1.5, "1.4", true},
                                           GateCase{"OneComponent", std::string("2"), "1.4", false},
                                           GateCase{"FiveComponents", std::string("9.0.0.0.0"), "1.4", false},
                                           GateCase{"NotAVersion", std::string("latest"), "1.4", false},
                                           GateCase{"AppVersionNotAVersion", std::string("9.9"), "dev", false}),
                         [](const ::testing::TestParamInfo<GateCase>& param) { return std::string(param.param.name); });

// The gate's answer is not remembered: it goes from closed to open to closed with one service
// object and one key, and the reads give 10, 25, 10.
TEST_F(ConfigValues, ReadsDefaultsBeforeAnythingIsFetchedAndEveryReadChecksTheGateAgain) {
  Start("1.4");
  EXPECT_EQ(service->GetIntValue(Keys::RateApplicationMinEndGameCount), 10);

  FetchAndActivate(RemoteValuesFor(std::string("1.4")));
  EXPECT_EQ(service->GetIntValue(Keys::RateApplicationMinEndGameCount), 25);

  // A later configuration without a target switches every key back to its default.
  FetchAndActivate({{std::string(Keys::RateApplicationMinEndGameCount), int64_t{40}}});
  EXPECT_EQ(service->GetIntValue(Keys::RateApplicationMinEndGameCount), 10);
  // The 40 was fetched and activated, so the 10 has to come from the separate namespace of
  // defaults; the last recorded call shows that this is the one read.
  EXPECT_EQ(remoteConfig.Calls().back(), "GetValue(rate_application_min_end_game_count, offline_defaults)");
}

// A number stored as an integer must survive being read as a double, both as a default, where 5
// gives 5.0, and after a fetch, where 7 gives 7.0.
TEST_F(ConfigValues, IntegerDefaultsReadAsDoublesKeepTheirNumber) {
  Start("1.4");
  EXPECT_EQ(service->GetIntValue(Keys::AdInterstitialMinLevelToShow), 5);
  EXPECT_DOUBLE_EQ(service->GetDoubleValue(Keys::AdInterstitialMinLevelToShow), 5.0);
  EXPECT_DOUBLE_EQ(service->GetDoubleValue(Keys::AdInterstitialMaxAttemptsInDelay), 5.0);

  FetchAndActivate({{"target_application_version", std::string("1.4")},
                    {std::string(Keys::AdInterstitialMaxAttemptsInDelay), int64_t{7}}});
  EXPECT_DOUBLE_EQ(service->GetDoubleValue(Keys::AdInterstitialMaxAttemptsInDelay), 7.0);
}

// Narrowing falls back instead of wrapping: 2147483648 gives the default 14400 and a warning,
// where a plain cast would give -2147483648. The two limits themselves still fit and pass without
// a warning.
TEST_F(ConfigValues, AnIntegerOutsideThirtyTwoBitsFallsBackToTheDefault) {
  struct Case {
    int64_t remote;
    int32_t expected;
    bool warned;
  };
  // The limits are widened to 64 bits before 1 is added or taken away; in 32 bits that step would
  // overflow, which is undefined for signed integers.
  const std::vector<Case> cases = {
      {int64_t{std::numeric_limits<int32_t>::max()}, std::numeric_limits<int32_t>::max(), false},
      {int64_t{std::numeric_limits<int32_t>::min()}, std::numeric_limits<int32_t>::min(), false},
      {int64_t{std::numeric_limits<int32_t>::max()} + 1, 14400, true},
      {int64_t{std::numeric_limits<int32_t>::min()} - 1, 14400, true},
      {std::numeric_limits<int64_t>::max(), 14400, true},
  };
  Start("1.4");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remote);
    // Drops the warnings of the case before, which name the same key and would be taken for this
    // one's.
    game.log().Clear();
    FetchAndActivate({{"target_application_version", std::string("1.4")},
                      {std::string(Keys::NotificationReminder6Minutes), c.remote}});
    // The 64-bit read has no such limit, so one stored number can give two different answers.
    EXPECT_EQ(service->GetLongValue(Keys::NotificationReminder6Minutes), c.remote);
    EXPECT_EQ(service->GetIntValue(Keys::NotificationReminder6Minutes), c.expected);
    EXPECT_EQ(game.log().Contains(logging::Level::Warning, "notification_reminder_delay_minutes_6"), c.warned);
  }
}

TEST_F(ConfigValues, InstallsTheDefaultsIntoBothNamespaces) {
  Start("1.4");
  const std::vector<std::string> expected = {"SetDefaults()", "SetDefaults(offline_defaults)"};
  // Compares the whole list of calls, so it has to come before the loop below, whose GetValue
  // calls would be recorded as well.
  EXPECT_EQ(remoteConfig.Calls(), expected);
  const RemoteConfigDefaultValuesService defaults;
  for (const auto& [key, value] : defaults.DefaultsValues()) {
    SCOPED_TRACE(key);
    EXPECT_EQ(remoteConfig.GetValue(key).Raw(), value);
    EXPECT_EQ(remoteConfig.GetValue(key, "offline_defaults").Raw(), value);
  }
}

// Different values may share a hash in general, so the unequal checks rest on the particular
// values used, such as 10 and then 25 for the first key.
TEST_F(ConfigValues, HashFollowsTheValueRead) {
  Start("1.4");
  const int32_t before = service->GetHashCode(Keys::RateApplicationMinEndGameCount);
  EXPECT_EQ(service->GetHashCode(Keys::RateApplicationMinEndGameCount), before);
  EXPECT_NE(service->GetHashCode(Keys::RateApplicationReminderFrequency), before);
  FetchAndActivate(RemoteValuesFor(std::string("1.4")));
  EXPECT_NE(service->GetHashCode(Keys::RateApplicationMinEndGameCount), before);
}

// The keys are spelled out instead of taken from RemoteConfigKeys, so a changed constant fails
// here; the remote service knows a value by this text. Ordered lists are compared, so a missing,
// extra or moved entry fails too.
TEST(RemoteConfigDefaults, HoldsEveryKeyInOrderWithItsDefault) {
  const std::vector<std::pair<std::string, sdk::RemoteValue>> expected = {
      {"rate_application_reminder_frequency", int64_t{20}},
      {"rate_application_min_end_game_count", int64_t{10}},
      {"ad_banner_pause_enabled", false},
      {"ad_banner_levels_enabled", true},
      {"ad_banner_splash_enabled", true},
      {"ad_banner_options_enabled", true},
      {"ad_banner_rewarded_enabled", false},
      {"ad_banner_ingame_enabled", false},
      {"ad_banner_endgame_enabled", true},
      {"notification_reminder_delay_minutes_1", int64_t{720}},
      {"notification_reminder_delay_minutes_2", int64_t{1440}},
      {"notification_reminder_delay_minutes_3", int64_t{2880}},
      {"notification_reminder_delay_minutes_4", int64_t{4320}},
      {"notification_reminder_delay_minutes_5", int64_t{10080}},
      {"notification_reminder_delay_minutes_6", int64_t{14400}},
      {"ad_interstitial_min_level_to_show", int64_t{5}},
      {"ad_interstitial_endgame_to_splash_enabled", true},
      {"ad_interstitial_endgame_to_ingame_retry_enabled", true},
      {"ad_interstitial_endgame_to_ingame_next_enabled", true},
      {"ad_interstitial_ingame_to_splash_next_enabled", true},
      {"ad_interstitial_ingame_to_pause_next_enabled", false},
      {"ad_interstitial_ingame_to_endgame_next_enabled", false},
      {"ad_interstitial_levels_to_splash_next_enabled", false},
      {"ad_interstitial_loading_to_splash_next_enabled", false},
      {"ad_interstitial_options_to_splash_enabled", false},
      {"ad_interstitial_pause_to_ingame_resume_enabled", false},
      {"ad_interstitial_pause_to_ingame_retry_enabled", true},
      {"ad_interstitial_pause_to_splash_enabled", false},
      {"ad_interstitial_splash_to_ingame_enabled", false},
      {"ad_interstitial_splash_to_options_enabled", false},
      {"ad_interstitial_splash_to_level_enabled", false},
      {"ad_interstitial_min_delay", 90.0},
      {"ad_interstitial_max_attempts_in_delay", int64_t{5}},
      {"rate_the_game_min_end_game_count", int64_t{10}},
      {"rate_the_game_repeat_frequency", int64_t{20}},
  };
  const RemoteConfigDefaultValuesService service;
  EXPECT_EQ(service.DefaultsValues(), expected);
  // Both calls give the same address, so the list is held once and returned by reference, not
  // built anew per call.
  EXPECT_EQ(&service.DefaultsValues(), &service.DefaultsValues());
}

// Parts left out become -1, which is how 1.4 ranks below 1.4.0 in the version gate. The largest
// part accepted is 2147483647, and 2147483648 is refused, not wrapped. Leading zeros do not count,
// so 007 is 7. A sign, a space, a letter or an empty part makes the whole text invalid.
TEST(ApplicationVersionParse, AcceptsTwoToFourNonNegativeThirtyTwoBitComponents) {
  struct Case {
    const char* text;
    std::optional<ApplicationVersion> expected;
  };
  const std::vector<Case> cases = {
      {"1.2", ApplicationVersion{1, 2, -1, -1}},
      {"1.2.3", ApplicationVersion{1, 2, 3, -1}},
      {"1.2.3.4", ApplicationVersion{1, 2, 3, 4}},
      {"0.0", ApplicationVersion{0, 0, -1, -1}},
      {"2147483647.0", ApplicationVersion{2147483647, 0, -1, -1}},
      {"007.10", ApplicationVersion{7, 10, -1, -1}},
      {"2147483648.0", std::nullopt},
      {"1", std::nullopt},
      {"1.2.3.4.5", std::nullopt},
      {"", std::nullopt},
      {"1..2", std::nullopt},
      {"1.2.", std::nullopt},
      {".1.2", std::nullopt},
      {"1.-2", std::nullopt},
      {"+1.2", std::nullopt},
      {" 1.2", std::nullopt},
      {"1.2a", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // An empty optional equals only another empty one, so a single comparison covers accepted and
    // refused texts alike.
    EXPECT_EQ(ApplicationVersion::Parse(c.text), c.expected);
  }
}

}  // namespace
