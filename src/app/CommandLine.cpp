#include "app/CommandLine.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace app {
namespace {

std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  AppOptions& o = result.options;
  CLI::App cli{"Velmora: a one-touch arcade game. A spinning turret fires balls that spinning hexagons capture.",
               "velmora"};
  cli.set_version_flag("--version", std::string("velmora ") + VELMORA_VERSION);
  cli.add_flag("--headless", o.headless, "Run without a window: fixed time step, deterministic, input from --script");
  cli.add_option("--data-dir", o.dataDir,
                 "Folder for the player's data (settings, save, logs); default $XDG_DATA_HOME/velmora");
  cli.add_option("--seed", o.seed, "Seed of the run's random numbers (default 0)");
  cli.add_option("--script", o.scriptPath, "JSON list of input steps for a headless run");
  cli.add_option("--frames", o.frames, "Number of frames to run, then exit")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            try {
              std::size_t used = 0;
              long long frames = std::stoll(text, &used);
              if (used == text.size() && frames > 0) return {};
            } catch (const std::exception&) {
            }
            return "must be a whole number of at least 1, not \"" + text + "\"";
          },
          "N"));
  cli.add_flag("--until-quit", o.untilQuit, "Run until the game or the script quits");
  cli.add_option("--language", o.language, "Language of the texts, e.g. fr_FR (default: from the environment)");
  cli.add_option("--scene", o.scene, "Scene to start with, by index or name (default 0, the boot scene)");
  cli.add_flag("--dev-aids", o.devAids, "Turn on the developer keys (on by default in debug builds)");
  cli.add_option("--assets", o.assetsDir, "Folder of the game's assets (default: found next to the program)");

  cli.add_flag("--offline", o.offline, "Act as if the machine had no internet connection");
  std::string safeArea;
  cli.add_option("--safe-area", safeArea, "Simulate screen insets in pixels: LEFT,TOP,RIGHT,BOTTOM");
  cli.add_option("--config-overrides", o.configOverrides,
                 "JSON file with the real service keys, merged over the shipped placeholders "
                 "(default: $VELMORA_CONFIG_OVERRIDES)");

  std::string window;
  cli.add_option("--window", window, "Window size in pixels, WxH (default 540x960)");
  cli.add_flag("--fullscreen", o.fullscreen, "Open the window full screen");
  cli.add_option("--snapshot-every", o.snapshotEvery, "Headless: save a PNG of the frame every N frames")
      ->check(CLI::PositiveNumber);
  cli.add_option("--snapshot-dir", o.snapshotDir, "Folder for the snapshots (default: <data folder>/snapshots)");

  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    cli.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    result.kind = ParseResult::Kind::Print;
    result.text = cli.help();
    return result;
  } catch (const CLI::CallForVersion&) {
    result.kind = ParseResult::Kind::Print;
    result.text = std::string("velmora ") + VELMORA_VERSION + "\n";
    return result;
  } catch (const CLI::ParseError& e) {
    result.kind = ParseResult::Kind::Error;
    result.text = OneLine(e.what());
    return result;
  }
  if (!safeArea.empty()) {
    std::array<float, 4> insets{};
    std::istringstream in(safeArea);
    char comma = 0;
    bool ok = static_cast<bool>(in >> insets[0]);
    for (int i = 1; ok && i < 4; ++i) ok = (in >> comma >> insets[i]) && comma == ',';
    ok = ok && (in >> std::ws).eof();
    for (float v : insets) ok = ok && std::isfinite(v) && v >= 0.0f;
    if (!ok) {
      result.kind = ParseResult::Kind::Error;
      result.text = "--safe-area: expected four insets of at least 0, LEFT,TOP,RIGHT,BOTTOM, not \"" + safeArea + "\"";
      return result;
    }
    o.safeArea = insets;
  }
  if (!window.empty()) {
    int w = 0;
    int h = 0;
    char x = 0;
    char rest = 0;
    std::istringstream in(window);
    bool ok = static_cast<bool>(in >> w >> x >> h) && (x == 'x' || x == 'X') && !(in >> rest) && w >= 64 && h >= 64 &&
              w <= 16384 && h <= 16384;
    if (!ok) {
      result.kind = ParseResult::Kind::Error;
      result.text = "--window: expected WxH with sides of 64 to 16384 pixels, not \"" + window + "\"";
      return result;
    }
    o.windowWidth = w;
    o.windowHeight = h;
  }
  if (o.snapshotDir && !o.snapshotEvery) {
    result.kind = ParseResult::Kind::Error;
    result.text = "--snapshot-dir needs --snapshot-every";
    return result;
  }
  if (o.frames && o.untilQuit) {
    result.kind = ParseResult::Kind::Error;
    result.text = "--frames and --until-quit cannot be used together";
    return result;
  }
  return result;
}

}  // namespace app
