#include "platform/sdk/remote_config/RemoteConfigFile.hpp"

#include "support/RecordingLogSink.hpp"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace sdk
