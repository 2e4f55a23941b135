#include "platform/sdk/remote_config/RemoteConfigFile.hpp"

#include "support/RecordingLogSink.hpp"
#include "support/ScratchFolder.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace sdk {
namespace {

TEST(RemoteConfigFile, KeepsScalarsInOrderAndSkipsOtherEntriesByName) {
  testing_support::RecordingLogSink log;
  const RemoteValues values =
      ParseRemoteConfig(R"({"b": true, "i": -3, "d": 0.5, "s": "x", "n": null, "l": [1], "o": {"k": 1}})");
  const RemoteValues expected{{"b", true}, {"i", int64_t{-3}}, {"d", 0.5}, {"s", std::string("x")}};
  EXPECT_EQ(values, expected);
  for (const char* skipped : {"\"n\"", "\"l\"", "\"o\""})
    EXPECT_TRUE(log.Contains(logging::Level::Warning, skipped)) << skipped;
}

TEST(RemoteConfigFile, RejectsWhatIsNotAnObjectAndNamesTheFile) {
  for (const char* text : {"", "nope", "[]", "3", "{\"a\":"}) {
    EXPECT_THROW(ParseRemoteConfig(text), RemoteConfigFileError) << text;
  }
  try {
    LoadRemoteConfig("/nonexistent/velmora/remote.json");
    FAIL() << "no error for a file that does not exist";
  } catch (const RemoteConfigFileError& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/velmora/remote.json"), std::string::npos);
  }
}

TEST(RemoteConfigFile, AKeyGivenAgainKeepsItsPlaceAndTakesTheLastValue) {
  testing_support::RecordingLogSink log;
  const RemoteValues values = ParseRemoteConfig(
      R"({"a": 1, "b": {"deep": [{"x": [1, {"y": null}]}]}, "c": "x", "a": 2, "c": null, "d": [[]], "e": 18446744073709551615})");
  const RemoteValues expected{{"a", int64_t{2}}, {"e", 18446744073709551615.0}};
  EXPECT_EQ(values, expected);
  EXPECT_TRUE(log.Contains(logging::Level::Warning, "\"b\" holds a object"));
  EXPECT_FALSE(log.Contains(logging::Level::Warning, "\"x\""));  // inside a skipped entry
  EXPECT_FALSE(log.Contains(logging::Level::Warning, "\"y\""));
}

TEST(RemoteConfigFile, ManyKeysAllArriveInTheirOrder) {
  // Enough keys that a reader quadratic in their number would take minutes.
  constexpr int kKeys = 200000;
  std::string text = "{";
  for (int i = 0; i < kKeys; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
  text += "}";
  const RemoteValues values = ParseRemoteConfig(text);
  ASSERT_EQ(values.size(), static_cast<std::size_t>(kKeys));
  for (int i : {0, 1, kKeys / 2, kKeys - 1}) {
    EXPECT_EQ(values[static_cast<std::size_t>(i)].first, "k" + std::to_string(i));
    EXPECT_EQ(values[static_cast<std::size_t>(i)].second, RemoteValue(int64_t{i}));
  }
}

// What the JSON reader refuses, a number beyond a double's range as much as a syntax error, is a
// RemoteConfigFileError with its place; a file names itself in the error.
TEST(RemoteConfigFile, NumbersBeyondADoubleAreErrorsWithTheFileAndThePlace) {
  struct Case {
    const char* text;
    const char* place;
  };
  const std::vector<Case> cases{
      {R"({"ad_interstitial_min_delay": 1e400})", "line 1, column 31: number overflow parsing '1e400'"},
      {"{\"a\": 1,\n \"b\": -1e999}", "line 2, column 7: number overflow parsing '-1e999'"},
      {"{\"a\": 1,\n \"b\" 2}", "line 2, column 6: syntax error"},
  };
  testing_support::ScratchFolder folder;
  for (const auto& c : cases) {
    const auto file = folder.Write("remote_config.json", c.text);
    try {
      LoadRemoteConfig(file);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const RemoteConfigFileError& e) {
      const std::string text = e.what();
      EXPECT_EQ(text.rfind(file.string() + ": ", 0), 0u) << text;
      EXPECT_NE(text.find(c.place), std::string::npos) << text;
    }
  }
}

// Only a regular file under the size limit is read: a device or a FIFO is refused without reading
// from it (so nothing waits on it), and the error names the file and the rule.
TEST(RemoteConfigFile, OnlyRegularFilesOfBoundedSizeAreRead) {
  testing_support::ScratchFolder folder;
  const auto fifo = folder / "fifo.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto large = folder.Write("large.json", std::string(kMaxRemoteConfigBytes + 1, ' '));
  struct Case {
    std::filesystem::path path;
    const char* reason;
  };
  const std::vector<Case> cases{
      {"/dev/zero", "not a regular file"},
      {fifo, "not a regular file"},
      {folder.Path(), "not a regular file"},
      {large, "larger than the limit"},
  };
  for (const auto& c : cases) {
    try {
      LoadRemoteConfig(c.path);
      ADD_FAILURE() << "read: " << c.path;
    } catch (const RemoteConfigFileError& e) {
      const std::string text = e.what();
      EXPECT_NE(text.find(c.path.string()), std::string::npos) << text;
      EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    }
  }
}

}  // namespace
}  // namespace sdk
