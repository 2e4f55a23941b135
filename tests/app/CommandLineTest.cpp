#include "app/CommandLine.hpp"

#include <gtest/gtest.h>

using app::ParseCommandLine;
using app::ParseResult;

TEST(CommandLine, ReadsEveryOption) {
  auto r = ParseCommandLine({"--headless", "--data-dir", "/tmp/x", "--seed", "42", "--script", "s.json", "--frames",
                             "10", "--language", "fr_FR", "--scene", "1", "--dev-aids", "--assets", "/a"});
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
  EXPECT_FALSE(ParseCommandLine({"--until-quit"}).options.frames.has_value());
}

TEST(CommandLine, HelpDocumentsEveryOptionAndVersionPrints) {
  auto help = ParseCommandLine({"--help"});
  ASSERT_EQ(help.kind, ParseResult::Kind::Print);
  for (const char* option : {"--headless", "--data-dir", "--seed", "--script", "--frames", "--until-quit", "--language",
                             "--scene", "--dev-aids", "--version", "--help"})
    EXPECT_NE(help.text.find(option), std::string::npos) << option;
  auto version = ParseCommandLine({"--version"});
  ASSERT_EQ(version.kind, ParseResult::Kind::Print);
  EXPECT_EQ(version.text.rfind("velmora ", 0), 0u);
}

TEST(CommandLine, BadArgumentsGiveOneLineErrors) {
  const std::vector<std::vector<std::string>> cases{
      {"--frames", "zero"}, {"--frames", "0"},
      {"--frames", "-3"},   {"--seed", "x"},
      {"--no-such-option"}, {"--frames", "5", "--until-quit"},
      {"--data-dir"},       {"stray"},
  };
  for (const auto& args : cases) {
    auto r = ParseCommandLine(args);
    EXPECT_EQ(r.kind, ParseResult::Kind::Error) << args[0];
    EXPECT_FALSE(r.text.empty());
    EXPECT_EQ(r.text.find('\n'), std::string::npos) << r.text;
  }
}
