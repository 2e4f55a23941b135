// The log writes every message as one line: control characters from outside text are escaped.

#include "platform/log/Log.hpp"

#include "support/RecordingLogSink.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::RecordingLogSink;

TEST(Log, EscapesControlCharactersAndKeepsOtherText) {
  struct Case {
    std::string text;
    std::string logged;
  };
  const std::vector<Case> cases{
      {"plain text, \"quoted\" and a\\backslash", "plain text, \"quoted\" and a\\backslash"},
      {"Play\n[2024-01-01 00:00:00.000] [error] forged", "Play\\n[2024-01-01 00:00:00.000] [error] forged"},
      {"a\rb\tc", "a\\rb\\tc"},
      {std::string("nul\0here", 8), "nul\\x00here"},
      {"\x1b[31mred\x1b[0m", "\\x1B[31mred\\x1B[0m"},
      {"del\x7f", "del\\x7F"},
      {"csi \xc2\x9b"
       "31m",
       "csi \\u{9B}31m"},
      {"caf\xc3\xa9 \xe2\x82\xac \xc2\xa0nbsp", "caf\xc3\xa9 \xe2\x82\xac \xc2\xa0nbsp"},  // UTF-8 text stays
      {"ends in a lone \xc2", "ends in a lone \xc2"},
  };
  RecordingLogSink log;
  for (const auto& c : cases) {
    EXPECT_EQ(logging::EscapeControls(c.text), c.logged) << c.logged;
    // Without this the lines of earlier cases would pile up and the count of one would fail.
    log.Clear();
    logging::Warning("Script: no button \"{}\"", c.text);
    const auto lines = log.Texts(logging::Level::Warning);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Script: no button \"" + c.logged + "\"");
  }
}

TEST(Log, EveryLevelIsEscaped) {
  RecordingLogSink log;
  // The debug switch outlives this test, so its value is saved here and put back before the
  // checks, which keeps later tests unaffected.
  const bool debug = logging::DebugEnabled();
  logging::SetDebugEnabled(true);
  logging::Debug("d\n{}", 1);
  logging::Info("i\n{}", 2);
  logging::Error("e\n{}", 3);
  logging::Write(logging::Level::Warning, "w\n4");
  logging::SetDebugEnabled(debug);
  EXPECT_EQ(log.Texts(logging::Level::Debug), std::vector<std::string>{"d\\n1"});
  EXPECT_EQ(log.Texts(logging::Level::Info), std::vector<std::string>{"i\\n2"});
  EXPECT_EQ(log.Texts(logging::Level::Error), std::vector<std::string>{"e\\n3"});
  EXPECT_EQ(log.Texts(logging::Level::Warning), std::vector<std::string>{"w\\n4"});
}

}  // namespace
