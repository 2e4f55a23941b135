/*
 * Checks that DesktopAnalytics keeps its calls both in memory and as one JSON object per line in a
 * file inside the given folder. Memory covers one instance only, whereas the file grows across
 * instances. Calls without a name reach neither place, and a file that cannot be written costs the
 * file output but not the records in memory.
 */
#include "platform/sdk/analytics/DesktopAnalytics.hpp"

#include "SdkTestSupport.hpp"
#include "support/RecordingLogSink.hpp"
#include "support/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace sdk {
namespace {

using testing::Lines;

TEST(DesktopAnalyticsTest, RecordsEveryCallInMemoryAndAsJsonLinesWithTypedParameters) {
  testing_support::ScratchFolder folder;
  DesktopAnalytics analytics(folder.Path());
  analytics.LogEvent("game_ended", {{"level_index", int32_t{-3}},
                                    {"level_id", "L7"},
                                    {"score", int64_t{5'000'000'000}},
                                    {"ratio", 0.25},
                                    {"bad", std::nan("")}});
  analytics.SetUserProperty("gdpr", "Yes");
  analytics.SetUserId("u-42");

  ASSERT_EQ(analytics.Records().size(), 3u);
  // The int32_t argument is stored as int64_t, so a record has a single integer type. The score of
  // 5'000'000'000 in the same event would not fit into 32 bits.
  EXPECT_EQ(analytics.Records()[0].parameters[0].value, (std::variant<std::string, int64_t, double>(int64_t{-3})));

  // `analytics` is still alive here, so the lines must already be in the file without waiting for
  // its destructor.
  const auto lines = Lines(folder / DesktopAnalytics::kFileName);
  ASSERT_EQ(lines.size(), 3u);
  // JSON has no number for NaN, so it is written as the string "NaN". The parameters keep the
  // order in which they were passed.
  EXPECT_EQ(lines[0].dump(), R"({"kind":"event","name":"game_ended","parameters":{"level_index":-3,"level_id":"L7",)"
                             R"("score":5000000000,"ratio":0.25,"bad":"NaN"}})");
  EXPECT_EQ(lines[1].dump(), R"({"kind":"user_property","name":"gdpr","value":"Yes"})");
  EXPECT_EQ(lines[2].dump(), R"({"kind":"user_id","value":"u-42"})");
}

TEST(DesktopAnalyticsTest, ALaterRunAppendsToTheRecordFile) {
  testing_support::ScratchFolder folder;
  // The temporary is destroyed at the end of this statement, which stands in for an earlier run.
  DesktopAnalytics(folder.Path()).LogEvent("game_started", {});
  DesktopAnalytics second(folder.Path());
  second.LogEvent("game_ended", {});
  EXPECT_EQ(second.Records().size(), 1u);
  const auto lines = Lines(folder / DesktopAnalytics::kFileName);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "game_started");
  EXPECT_EQ(lines[1]["name"], "game_ended");
}

TEST(DesktopAnalyticsTest, CallsWithoutANameAreDroppedWithAWarning) {
  testing_support::ScratchFolder folder;
  testing_support::RecordingLogSink log;
  DesktopAnalytics analytics(folder.Path());
  analytics.LogEvent("", {{"a", 1}});
  analytics.SetUserProperty("", "x");
  EXPECT_TRUE(analytics.Records().empty());
  EXPECT_TRUE(Lines(folder / DesktopAnalytics::kFileName).empty());
  EXPECT_EQ(log.Count(logging::Level::Warning), 2u);
}

TEST(DesktopAnalyticsTest, AnUnwritableFolderKeepsRecordsInMemoryAndWarnsOnce) {
  testing_support::ScratchFolder folder;
  testing_support::RecordingLogSink log;
  // This subfolder is never created by the test, so opening the record file in it fails.
  DesktopAnalytics analytics(folder / "missing-folder");
  analytics.LogEvent("one", {});
  analytics.LogEvent("two", {});
  EXPECT_EQ(analytics.Records().size(), 2u);
  // Two events hit the same failure, but only one warning may be logged, or a long session would
  // flood the log.
  EXPECT_EQ(log.Count(logging::Level::Warning), 1u);
}

}  // namespace
}  // namespace sdk
