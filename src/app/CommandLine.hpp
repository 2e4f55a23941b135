#pragma once
// The program's command line.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

// The longest ad load latency accepted: the desktop ad service cuts every delay to this.
inline constexpr int kMaxAdLatencySeconds = 30;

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
  // Trace every ad event to the log and the screen; honoured only with developer aids on.
  bool adDebug = false;
  std::optional<std::string> assetsDir;
  bool offline = false;                          // report no internet, whatever the machine has
  std::optional<std::array<float, 4>> safeArea;  // simulated insets: left, top, right, bottom (pixels)
  std::optional<std::string> configOverrides;    // file with the real configuration values
  // The desktop ad network: the share of loads that fill (0..1) and the seconds a load takes.
  double adFill = 0.9;
  double adLatency = 1.5;
  // Window size in pixels (default 540x960) and full-screen mode of windowed runs.
  int windowWidth = 540;
  int windowHeight = 960;
  bool fullscreen = false;
  // Headless: draw the frame every N frames into a PNG under snapshotDir (default: the data
  // folder's "snapshots").
  std::optional<int64_t> snapshotEvery;
  std::optional<std::string> snapshotDir;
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
