/*
 * Checks how a list of argument strings becomes options to run with, text to print, or an error.
 * Each test passes a whole command line to ParseCommandLine, and the kind of the result tells
 * whether its options or its text is the part to look at. The tests share no state, so a case
 * depends on its own arguments alone. Limits are tried from both sides: the last accepted value in
 * one test, the first rejected one in another.
 */
#include "app/CommandLine.hpp"

#include <gtest/gtest.h>

using app::ParseCommandLine;
using app::ParseResult;

TEST(CommandLine, ReadsEveryOption) {
  auto r = ParseCommandLine({"--headless", "--data-dir", "/tmp/x", "--seed", "42", "--script", "s.json", "--frames",
                             "10", "--language", "fr_FR", "--scene", "1", "--dev-aids", "--assets", "/a"});
  // A fatal check, because the options below mean nothing unless the arguments were accepted; the
  // parser's message is printed if they were not.
  ASSERT_EQ(r.kind, ParseResult::Kind::Run) << r.text;
  const auto& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.scriptPath, "s.json");
  EXPECT_EQ(o.frames, 10);
  EXPECT_EQ(o.language, "fr_FR");
  EXPECT_EQ(o.scene, "1");
  EXPECT_TRUE(o.devAids);
  EXPECT_EQ(o.assetsDir, "/a");
  // A run until quit has no frame count at all, which is different from a count of 0; 0 is
  // rejected as an error further down.
  EXPECT_FALSE(ParseCommandLine({"--until-quit"}).options.frames.has_value());
  EXPECT_FALSE(o.adDebug) << "off unless asked for";
  EXPECT_TRUE(ParseCommandLine({"--ad-debug"}).options.adDebug);
}

TEST(CommandLine, ReadsTheWindowAndSnapshotOptions) {
  auto r = ParseCommandLine({"--window", "720x1280", "--fullscreen"});
  ASSERT_EQ(r.kind, ParseResult::Kind::Run) << r.text;
  EXPECT_EQ(r.options.windowWidth, 720);
  EXPECT_EQ(r.options.windowHeight, 1280);
  EXPECT_TRUE(r.options.fullscreen);
  // An empty argument list is valid and leaves every option at its default.
  auto defaults = ParseCommandLine({});
  EXPECT_EQ(defaults.options.windowWidth, 540);
  EXPECT_EQ(defaults.options.windowHeight, 960);
  EXPECT_FALSE(defaults.options.fullscreen);
  EXPECT_FALSE(defaults.options.snapshotEvery.has_value());

  // The folder is given together with the interval on purpose: a snapshot folder alone is one of
  // the errors listed below.
  auto shots = ParseCommandLine({"--headless", "--snapshot-every", "30", "--snapshot-dir", "/tmp/shots"});
  ASSERT_EQ(shots.kind, ParseResult::Kind::Run) << shots.text;
  EXPECT_EQ(shots.options.snapshotEvery, 30);
  EXPECT_EQ(shots.options.snapshotDir, "/tmp/shots");
}

TEST(CommandLine, ReadsTheDesktopAdNetworkOptions) {
  auto defaults = ParseCommandLine({});
  EXPECT_DOUBLE_EQ(defaults.options.adFill, 0.9);
  EXPECT_DOUBLE_EQ(defaults.options.adLatency, 1.5);
  struct Case {
    std::vector<std::string> args;
    double fill;
    double latency;
  };
  // Both ends of each range are accepted: fill 0 and 1, latency 0 and 30. The error table has
  // their neighbours outside, such as 1.01 and 31.
  const std::vector<Case> cases{
      {{"--ad-fill", "0", "--ad-latency", "0"}, 0.0, 0.0},
      {{"--ad-fill", "1", "--ad-latency", "30"}, 1.0, 30.0},
      {{"--ad-fill", "0.35", "--ad-latency", "2.5"}, 0.35, 2.5},
  };
  for (const auto& c : cases) {
    auto r = ParseCommandLine(c.args);
    ASSERT_EQ(r.kind, ParseResult::Kind::Run) << r.text;
    EXPECT_DOUBLE_EQ(r.options.adFill, c.fill);
    EXPECT_DOUBLE_EQ(r.options.adLatency, c.latency);
  }
}

TEST(CommandLine, HelpDocumentsEveryOptionAndVersionPrints) {
  auto help = ParseCommandLine({"--help"});
  ASSERT_EQ(help.kind, ParseResult::Kind::Print);
  // The names are listed by hand, so the help text of a new option is checked only once its name
  // is added here.
  for (const char* option : {"--headless", "--data-dir", "--seed", "--script", "--frames", "--until-quit", "--language",
                             "--scene", "--dev-aids", "--version", "--help", "--window", "--fullscreen",
                             "--snapshot-every", "--snapshot-dir", "--ad-fill", "--ad-latency", "--ad-debug"})
    EXPECT_NE(help.text.find(option), std::string::npos) << option;
  auto version = ParseCommandLine({"--version"});
  ASSERT_EQ(version.kind, ParseResult::Kind::Print);
  // Searching backwards from position 0 can match only at the start, so 0 means the text begins
  // with the program's name.
  EXPECT_EQ(version.text.rfind("velmora ", 0), 0u);
}

TEST(CommandLine, BadArgumentsGiveOneLineErrors) {
  // Each inner list is a complete command line. A frame count and running until quit are valid
  // alone but contradict each other. "nan" needs its own case because it compares false with both
  // limits, and 1e400 because it is beyond what a double can hold.
  const std::vector<std::vector<std::string>> cases{
      {"--frames", "zero"},
      {"--frames", "0"},
      {"--frames", "-3"},
      {"--seed", "x"},
      {"--no-such-option"},
      {"--frames", "5", "--until-quit"},
      {"--data-dir"},
      {"stray"},
      {"--window", "720"},
      {"--window", "720x"},
      {"--window", "0x0"},
      {"--window", "720x1280x3"},
      {"--snapshot-every", "0"},
      {"--snapshot-dir", "/tmp/shots"},
      {"--ad-fill", "-0.1"},
      {"--ad-fill", "1.01"},
      {"--ad-fill", "half"},
      {"--ad-fill", "0.5x"},
      {"--ad-fill", "nan"},
      {"--ad-fill", ""},
      {"--ad-latency", "-1"},
      {"--ad-latency", "31"},
      {"--ad-latency", "inf"},
      {"--ad-latency", "1e400"},
  };
  for (const auto& args : cases) {
    auto r = ParseCommandLine(args);
    // The first argument names the failing case, so no inner list may be empty.
    EXPECT_EQ(r.kind, ParseResult::Kind::Error) << args[0];
    EXPECT_FALSE(r.text.empty());
    EXPECT_EQ(r.text.find('\n'), std::string::npos) << r.text;
  }
}

TEST(CommandLine, SafeAreaOfflineAndConfigOverrides) {
  auto r = ParseCommandLine({"--offline", "--safe-area", "0,80,0,40.5", "--config-overrides", "/secret/keys.json"});
  ASSERT_EQ(r.kind, ParseResult::Kind::Run) << r.text;
  EXPECT_TRUE(r.options.offline);
  ASSERT_TRUE(r.options.safeArea.has_value());
  // The extra parentheses keep the commas of the array from splitting the macro's arguments. 40.5
  // is exact in binary, so comparing floats for equality holds.
  EXPECT_EQ(*r.options.safeArea, (std::array<float, 4>{0, 80, 0, 40.5f}));
  EXPECT_EQ(r.options.configOverrides, "/secret/keys.json");
  for (const char* bad : {"1,2,3", "1,2,3,4,5", "a,b,c,d", "1;2;3;4", "-1,0,0,0", "nan,0,0,0"})
    EXPECT_EQ(ParseCommandLine({"--safe-area", bad}).kind, ParseResult::Kind::Error) << bad;
}

TEST(CommandLine, SeedsAreWholeNumbersOf64Bits) {
  // The last value is 2^64 - 1, the largest seed; the rejected list below has the number one above
  // it.
  for (const auto& [text, seed] : std::vector<std::pair<std::string, uint64_t>>{
           {"0", 0u}, {"42", 42u}, {"18446744073709551615", 18446744073709551615u}}) {
    auto r = ParseCommandLine({"--seed", text});
    ASSERT_EQ(r.kind, ParseResult::Kind::Run) << text << ": " << r.text;
    EXPECT_EQ(r.options.seed, seed);
  }
  // Signs, leading blanks and trailing letters are listed because the C library's number functions
  // take them: strtoull reads "-1" as the largest value and stops quietly at the "e" of "1e3".
  for (const char* bad : {"-1", "18446744073709551616", "99999999999999999999999", "+5", "", "1e3", " 7", "0x10"}) {
    auto r = ParseCommandLine({"--seed", bad});
    EXPECT_EQ(r.kind, ParseResult::Kind::Error) << bad;
    EXPECT_NE(r.text.find("--seed: must be a whole number from 0 to 18446744073709551615"), std::string::npos)
        << r.text;
  }
}

TEST(CommandLine, LanguagesAreLocaleNames) {
  for (const char* good :
       {"fr_FR", "fr", "pt-BR", "zh_Hant_TW", "es_419", "de_DE.UTF-8", "sr_RS@latin", "C", "POSIX", "C.UTF-8"}) {
    auto r = ParseCommandLine({"--language", good});
    EXPECT_EQ(r.kind, ParseResult::Kind::Run) << good << ": " << r.text;
    EXPECT_EQ(r.options.language, good);
  }
  const std::string huge(100000, 'a');
  // The newline and the escape character matter most: echoed unchanged in the error, the first
  // would start a new line and the second could command a terminal.
  for (const std::string& bad : std::vector<std::string>{"", "f", "fr_", "fr__FR", "fr_FR\n[error] forged", "fr\x1b[2J",
                                                         "../../etc", "fr FR", "fr_FR.", "fr@", huge, "french"}) {
    auto r = ParseCommandLine({"--language", bad});
    // Only the first 40 characters are shown, or the long value would flood the report with 100000
    // letters.
    EXPECT_EQ(r.kind, ParseResult::Kind::Error) << bad.substr(0, 40);
    EXPECT_EQ(r.text.rfind("--language: must be a locale name", 0), 0u) << r.text.substr(0, 200);
    EXPECT_EQ(r.text.find('\n'), std::string::npos) << r.text.substr(0, 200);
    EXPECT_EQ(r.text.find('\x1b'), std::string::npos) << r.text.substr(0, 200);
    EXPECT_LT(r.text.size(), 200u);  // a long value is cut in the message
  }
}

TEST(CommandLine, CountsOfAtLeastOneSaySo) {
  for (const char* option : {"--frames", "--snapshot-every"}) {
    for (const char* bad : {"0", "-3", "x", "1.5", "99999999999999999999"}) {
      auto r = ParseCommandLine({"--headless", option, bad});
      EXPECT_EQ(r.kind, ParseResult::Kind::Error) << option << " " << bad;
      EXPECT_NE(r.text.find("must be a whole number of at least 1"), std::string::npos) << r.text;
      // The last bad value does not fit in 64 bits, yet it must get the same message as "0" or
      // "x", not one about a number being out of range.
      EXPECT_EQ(r.text.find("range"), std::string::npos) << r.text;
    }
  }
}
