#pragma once
// The program's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

struct AppOptions {
  bool headless = false;
  std::optional<std::string> dataDir;
  uint64_t seed = 0;
  std::optional<std::string> scriptPath;
  std::optional<int64_t> frames;
  bool untilQuit = false;
  std::optional<std::string> language;
  std::optional<std::string> scene;  // index or scene name
  bool devAids = false;
  std::optional<std::string> assetsDir;
};

// What the command line asks for: run with options, print a text and exit 0 (help, version),
// or fail with a one-line message (exit 2).
struct ParseResult {
  enum class Kind { Run, Print, Error } kind = Kind::Run;
  AppOptions options;
  std::string text;
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);

}  // namespace app
