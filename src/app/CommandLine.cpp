#include "app/CommandLine.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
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
  if (o.frames && o.untilQuit) {
    result.kind = ParseResult::Kind::Error;
    result.text = "--frames and --until-quit cannot be used together";
    return result;
  }
  return result;
}

}  // namespace app
