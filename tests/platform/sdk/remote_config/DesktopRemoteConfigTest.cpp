/*
 * Tests a remote configuration service that reads its "server" values from a local JSON file. A
 * fetch reads the file, waits out a configured delay and answers through a callback on a later
 * frame; the values then stay aside until Activate swaps them in over the defaults. RemoteFixture
 * ties a scratch folder, the file, the runtime and the service together, and its StartFetch waits
 * for the file read so that timing depends on stepped frames alone. The second half checks how
 * values convert between text, whole numbers, reals and flags.
 */
#include "platform/sdk/remote_config/DesktopRemoteConfig.hpp"

#include "platform/engine/Runtime.hpp"
#include "support/RecordingLogSink.hpp"
#include "support/ScratchFolder.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace sdk {
namespace {

// Where a key also has a default, its value here differs from it (45.5 against 90, 3 against 10,
// true against false), so one read tells which set answered. The version key has no default at
// all.
constexpr const char* kRemoteFile = R"({"target_application_version": "1.4", "ad_interstitial_min_delay": 45.5,
                                       "rate_application_min_end_game_count": 3, "ad_banner_pause_enabled": true})";

RemoteValues Defaults() {
  return {{"ad_interstitial_min_delay", 90.0},
          {"rate_application_min_end_game_count", int64_t{10}},
          {"ad_banner_pause_enabled", false}};
}

struct RemoteFixture {
  // A null fileText means no file is written: the service gets the path where one would be. The
  // file member must stay declared after folder and before config, because members are initialised
  // in that order and each uses the one before.
  explicit RemoteFixture(DesktopRemoteConfigOptions options = {}, const char* fileText = kRemoteFile)
      : file(fileText ? folder.Write(DesktopRemoteConfig::kFileName, fileText)
                      : DesktopRemoteConfig::DefaultFile(folder.Path())),
        config(runtime, file, options) {
    config.SetDefaults(Defaults());
  }

  // Starts a fetch and waits for its file read, so the frame of the answer depends only on
  // the runtime's clock.
  void StartFetch(double cacheAge = 0.0) {
    // The callback writes into this fixture, so it records into the same list for each fetch;
    // tests that fetch repeatedly look at how the list grows.
    config.Fetch(cacheAge, [this](RemoteFetchStatus status) {
      answers.push_back(status);
      answeredAt = runtime.time().RealTime();
    });
    config.WaitForFileReads();
  }
  // Runs whole frames until the time is reached; the small allowance absorbs rounding so that no
  // extra frame is run.
  void Advance(double seconds) {
    const double until = runtime.time().RealTime() + seconds - 1e-9;
    while (runtime.time().RealTime() < until) runtime.Step();
  }

  testing_support::ScratchFolder folder;
  std::filesystem::path file;
  engine::Runtime runtime;
  testing_support::RecordingLogSink log;
  DesktopRemoteConfig config;
  std::vector<RemoteFetchStatus> answers;
  // Negative until an answer arrives, so a lower-bound check cannot pass by accident. It holds the
  // runtime's clock and not the time since the fetch, so comparing it with a delay only makes
  // sense for a fetch started before any frame.
  double answeredAt = -1.0;
};

DesktopRemoteConfigOptions Delay(double seconds, bool fails = false) { return {seconds, fails}; }

TEST(DesktopRemoteConfigFetch, AnswersOnceAfterTheDelayAndValuesApplyOnlyOnceActivated) {
  RemoteFixture t(Delay(1.5));
  t.StartFetch();
  EXPECT_TRUE(t.answers.empty()) << "answered inside Fetch";
  // The two advances stop at about 1.45 and 1.55 seconds, on either side of the 1.5 second delay.
  t.Advance(1.45);
  EXPECT_TRUE(t.answers.empty());
  t.Advance(0.1);
  ASSERT_EQ(t.answers, std::vector<RemoteFetchStatus>{RemoteFetchStatus::Completed});
  EXPECT_GE(t.answeredAt, 1.5);

  // Fetched, not yet active: the defaults still read.
  EXPECT_EQ(t.config.GetValue("ad_interstitial_min_delay").AsDouble(), 90.0);
  EXPECT_EQ(t.config.GetValue("ad_interstitial_min_delay").Source(), ConfigValueSource::Default);
  EXPECT_TRUE(t.config.Activate());
  EXPECT_FALSE(t.config.Activate()) << "nothing new the second time";
  EXPECT_EQ(t.config.GetValue("ad_interstitial_min_delay").AsDouble(), 45.5);
  EXPECT_EQ(t.config.GetValue("ad_interstitial_min_delay").Source(), ConfigValueSource::Remote);
  EXPECT_EQ(t.config.GetValue("target_application_version").AsString(), "1.4");

  t.Advance(12.0);
  EXPECT_EQ(t.answers.size(), 1u) << "the deadline must not answer a second time";
}

TEST(DesktopRemoteConfigFetch, FailuresAnswerFaultedAndLeaveTheDefaults) {
  struct Case {
    const char* name;
    DesktopRemoteConfigOptions options;
    const char* fileText;  // nullptr: no file
    RemoteFetchStatus status;
    double minDelay;
    const char* warning;
  };
  // The number 1e400 lies beyond the largest double, about 1.8e308; it is reported at column 31,
  // where the number starts after 30 characters of brace, quoted 25-letter key, colon and space. A
  // missing file is no fault and completes with nothing. A delay of 100 seconds is cut to the
  // bound, so its answer is expected just there.
  const std::vector<Case> cases{
      {"configured to fail", Delay(0.5, true), kRemoteFile, RemoteFetchStatus::Faulted, 0.5, nullptr},
      {"file is not JSON", Delay(0.0), "{\"a\": ", RemoteFetchStatus::Faulted, 0.0, "not valid JSON"},
      {"file is not an object", Delay(0.0), "[1, 2]", RemoteFetchStatus::Faulted, 0.0, "JSON object"},
      {"a number beyond a double", Delay(0.0), R"({"ad_interstitial_min_delay": 1e400})", RemoteFetchStatus::Faulted,
       0.0, "line 1, column 31: number overflow"},
      {"no file: nothing on the server", Delay(0.0), nullptr, RemoteFetchStatus::Completed, 0.0, nullptr},
      {"delay beyond the bound", Delay(100.0), kRemoteFile, RemoteFetchStatus::Completed,
       DesktopRemoteConfig::kMaxAnswerSeconds, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RemoteFixture t(c.options, c.fileText);
    t.StartFetch();
    // Long enough for the slowest case, whose answer comes at the bound itself; a second answer in
    // that time would also show in the list.
    t.Advance(DesktopRemoteConfig::kMaxAnswerSeconds + 0.5);
    ASSERT_EQ(t.answers, std::vector<RemoteFetchStatus>{c.status});
    EXPECT_GE(t.answeredAt, c.minDelay);
    EXPECT_LE(t.answeredAt, DesktopRemoteConfig::kMaxAnswerSeconds + 0.05);
    if (c.warning) {
      EXPECT_TRUE(t.log.Contains(logging::Level::Warning, c.warning));
      EXPECT_TRUE(t.log.Contains(logging::Level::Warning, t.file.string()));
    }
    // A faulted fetch leaves nothing to activate. In the configured failure the file is valid and
    // holds 3 for this key, so reading 10 shows that its contents were not taken over.
    if (c.status == RemoteFetchStatus::Faulted) {
      EXPECT_FALSE(t.config.Activate());
      EXPECT_EQ(t.config.GetValue("rate_application_min_end_game_count").AsLong(), 10);
    }
  }
}

// A FIFO in the file's place is refused without opening it for good: the read ends at once (so
// teardown, which waits for it, never hangs) and the fetch answers Faulted naming the file.
TEST(DesktopRemoteConfigFetch, AFileThatIsNotARegularFileFaultsWithoutWaitingOnIt) {
  // No file may be written here, since mkfifo fails when the path already exists.
  RemoteFixture t(Delay(0.0), nullptr);
  ASSERT_EQ(::mkfifo(t.file.c_str(), 0600), 0);
  // Opening a FIFO for reading normally blocks until a writer appears, and none does. StartFetch
  // waits for the read, so a plain open would hang the test right here.
  t.StartFetch();
  t.Advance(0.1);
  EXPECT_EQ(t.answers, std::vector<RemoteFetchStatus>{RemoteFetchStatus::Faulted});
  EXPECT_TRUE(t.log.Contains(logging::Level::Warning, t.file.string() + ": not a regular file"));
}

TEST(DesktopRemoteConfigFetch, ACacheAgeReusesARecentFetchAndZeroAlwaysReadsAgain) {
  RemoteFixture t(Delay(0.0));
  t.StartFetch();
  t.Advance(0.1);
  ASSERT_TRUE(t.config.Activate());
  // The file on disk now says 12 while 45.5 is active, so the next reads show whether a fetch went
  // back to the file.
  t.folder.Write(DesktopRemoteConfig::kFileName, R"({"ad_interstitial_min_delay": 12})");

  // The last fetch is about a tenth of a second old, far within the 3600 seconds allowed, so its
  // result is reused. The answer still has to come on a later frame like any other.
  t.StartFetch(3600.0);
  EXPECT_EQ(t.answers.size(), 1u) << "answered inside Fetch";
  t.Advance(0.1);
  ASSERT_EQ(t.answers.size(), 2u);
  EXPECT_FALSE(t.config.Activate()) << "a cached answer brings nothing new";
  EXPECT_EQ(t.config.GetValue("ad_interstitial_min_delay").AsDouble(), 45.5);

  t.StartFetch(0.0);
  t.Advance(0.1);
  ASSERT_EQ(t.answers.size(), 3u);
  EXPECT_TRUE(t.config.Activate());
  EXPECT_EQ(t.config.GetValue("ad_interstitial_min_delay").AsLong(), 12);
  // Activated values replace the earlier set: a key the new file lacks falls back to its default.
  EXPECT_EQ(t.config.GetValue("ad_banner_pause_enabled").AsBool(), false);
}

// The callback refers to a counter outside the inner block, so a late answer would be counted and
// not go unnoticed.
TEST(DesktopRemoteConfigFetch, AnAnswerForAServiceThatIsGoneIsDropped) {
  testing_support::ScratchFolder folder;
  engine::Runtime runtime;
  int answers = 0;
  {
    // The service ends with this block while the runtime lives on with work still queued for it.
    // That work must find out that its owner is gone before it touches it or calls back.
    DesktopRemoteConfig config(runtime, folder.Write(DesktopRemoteConfig::kFileName, kRemoteFile), Delay(0.0));
    config.Fetch(0.0, [&](RemoteFetchStatus) { ++answers; });
    config.WaitForFileReads();
    runtime.Step();  // the read's result is queued; the answer would come next frame
  }
  runtime.RunFrames(3);
  EXPECT_EQ(answers, 0);
}

TEST(RemoteConfigReads, NamespacesAndTypedReadsIncludingMissingKeysAndWrongTypes) {
  RemoteFixture t(Delay(0.0),
                  R"({"text": "hello", "whole": 7, "half": 2.5, "flag": true, "numeric_text": "42",
                      "real_text": "1.25", "yes_text": "YES", "ad_banner_pause_enabled": true,
                      "beyond": 18446744073709551615})");
  // Adds a second namespace next to the fixture's defaults. The banner key exists in both, so the
  // cases can show that a remote value changes one and leaves the other alone.
  t.config.SetDefaults({{"ad_banner_pause_enabled", false}, {"offline_only", int64_t{3}}}, "offline_defaults");
  t.StartFetch();
  t.Advance(0.1);
  ASSERT_TRUE(t.config.Activate());

  struct Case {
    const char* key;
    const char* ns;
    ConfigValueSource source;
    std::optional<std::string> text;
    std::optional<int64_t> whole;
    std::optional<double> real;
    std::optional<bool> flag;
  };
  // An absent optional means the value exists but cannot be read as that kind, whereas a missing
  // key reads as the zero of each kind with source None. The number 18446744073709551615 is 2^64 -
  // 1, too large for a signed 64-bit integer, so it is held as a double; that rounds to 2^64,
  // which gives the text 1.8446744073709552e+19.
  const std::vector<Case> cases{
      {"text", "", ConfigValueSource::Remote, "hello", std::nullopt, std::nullopt, std::nullopt},
      {"whole", "", ConfigValueSource::Remote, "7", 7, 7.0, std::nullopt},
      {"half", "", ConfigValueSource::Remote, "2.5", std::nullopt, 2.5, std::nullopt},
      {"flag", "", ConfigValueSource::Remote, "true", std::nullopt, std::nullopt, true},
      {"numeric_text", "", ConfigValueSource::Remote, "42", 42, 42.0, std::nullopt},
      {"real_text", "", ConfigValueSource::Remote, "1.25", std::nullopt, 1.25, std::nullopt},
      {"yes_text", "", ConfigValueSource::Remote, "YES", std::nullopt, std::nullopt, true},
      {"beyond", "", ConfigValueSource::Remote, "1.8446744073709552e+19", std::nullopt, 18446744073709551615.0,
       std::nullopt},
      {"missing", "", ConfigValueSource::None, "", 0, 0.0, false},
      // Remote values reach only the default namespace; the named one keeps its own defaults.
      {"ad_banner_pause_enabled", "", ConfigValueSource::Remote, "true", std::nullopt, std::nullopt, true},
      {"ad_banner_pause_enabled", "offline_defaults", ConfigValueSource::Default, "false", std::nullopt, std::nullopt,
       false},
      {"offline_only", "offline_defaults", ConfigValueSource::Default, "3", 3, 3.0, std::nullopt},
      {"offline_only", "", ConfigValueSource::None, "", 0, 0.0, false},
      {"text", "offline_defaults", ConfigValueSource::None, "", 0, 0.0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " in \"" + c.ns + "\"");
    const ConfigValue value = t.config.GetValue(c.key, c.ns);
    EXPECT_EQ(value.Source(), c.source);
    EXPECT_EQ(value.TryString(), c.text);
    EXPECT_EQ(value.TryLong(), c.whole);
    EXPECT_EQ(value.TryDouble(), c.real);
    EXPECT_EQ(value.TryBool(), c.flag);
    // A reading that has no value in the asked kind gives that kind's zero.
    EXPECT_EQ(value.AsLong(), c.whole.value_or(0));
    EXPECT_EQ(value.AsBool(), c.flag.value_or(false));
  }
}

// Builds values directly, without a file or a fetch, so only the conversion rules are at work.
TEST(RemoteConfigReads, TextAndNumberConversionsAtTheirEdges) {
  struct Case {
    RemoteValue value;
    std::optional<int64_t> whole;
    std::optional<double> real;
    std::optional<bool> flag;
  };
  // 9223372036854775808 is 2^63, one above the largest int64_t, so it reads as a real only, while
  // -2^63 is exactly INT64_MIN and still fits. Text must be a number from first to last character:
  // a leading space, a trailing letter or a second sign rules it out. A plain 0 reads as false but
  // 2 is no flag, and a flag is never a number.
  const std::vector<Case> cases{
      {std::string("+5"), 5, 5.0, std::nullopt},
      {std::string("+-5"), std::nullopt, std::nullopt, std::nullopt},
      {std::string(" 5"), std::nullopt, std::nullopt, std::nullopt},
      {std::string("5x"), std::nullopt, std::nullopt, std::nullopt},
      {std::string("9223372036854775808"), std::nullopt, 9223372036854775808.0, std::nullopt},
      {std::string("inf"), std::nullopt, std::nullopt, std::nullopt},
      {std::string(""), std::nullopt, std::nullopt, false},
      {std::string("Off"), std::nullopt, std::nullopt, false},
      {std::string("maybe"), std::nullopt, std::nullopt, std::nullopt},
      {9223372036854775808.0, std::nullopt, 9223372036854775808.0, std::nullopt},
      {-9223372036854775808.0, INT64_MIN, -9223372036854775808.0, std::nullopt},
      {int64_t{2}, 2, 2.0, std::nullopt},
      {int64_t{0}, 0, 0.0, false},
      {false, std::nullopt, std::nullopt, false},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // These cases carry no names, so the index is what identifies a failing one; inserting a case
    // shifts the numbers after it.
    SCOPED_TRACE(i);
    const ConfigValue value(cases[i].value, ConfigValueSource::Remote);
    EXPECT_EQ(value.TryLong(), cases[i].whole);
    EXPECT_EQ(value.TryDouble(), cases[i].real);
    EXPECT_EQ(value.TryBool(), cases[i].flag);
  }
}

}  // namespace
}  // namespace sdk
