/*
 * Turns the program's arguments into one result: options to run with, a text to print, or an error
 * message. CLI11 stores plain values straight into the options, while the seed, ad fill, ad
 * latency, safe area and window size are kept as text and converted after the parse, where the
 * whole text has to match. The checks run in a fixed order and the first failure returns at once,
 * so a call reports one error. Options stored before that stay in the result, so a caller has to
 * look at its kind before using them.
 */
#include "app/CommandLine.hpp"

#include "platform/log/Log.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

namespace app {
namespace {

// Keeps an error to the one line that the result promises: "a\nb\n" becomes "a b", since the final
// newline turns into a space and is then dropped.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// A refused value as it is quoted in an error: control characters escaped, and a long one cut.
std::string Quoted(const std::string& text) {
  constexpr std::size_t kShown = 40;
  // The cut comes before the escaping, so the limit counts the characters as typed and the escaped
  // text may be longer than 40. A value of exactly 40 is shown whole, without the dots.
  std::string shown = logging::EscapeControls(text.size() > kShown ? text.substr(0, kShown) : text);
  if (text.size() > kShown) shown += "...";
  return "\"" + shown + "\"";
}

// A whole number of at least 1 that fits in 64 bits.
CLI::Validator AtLeastOne() {
  // CLI11 takes an empty string from a validator as acceptance and any other text as the reason
  // for refusal.
  return CLI::Validator(
      [](std::string& text) -> std::string {
        int64_t value = 0;
        // Parsing stops at the first character that does not fit, so "12x" yields 12 with the end
        // short of the text; comparing the end refuses it. Too large a number sets the error
        // instead, and "0" parses but fails the lower bound.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size() && value >= 1) return {};
        return "must be a whole number of at least 1, not " + Quoted(text);
      },
      "N");
}

// 0 to 2^64 - 1, in decimal digits only (no sign: "-1" would wrap round to the largest seed).
std::optional<uint64_t> ParseSeed(const std::string& text) {
  uint64_t value = 0;
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The digits are known to be good here, so this catches overflow: 18446744073709551616 is one
  // too many. Leading zeros pass, so "007" is seed 7.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A locale name as the environment gives one: language[_territory][.codeset][@modifier], the
// language two or three letters (or C, POSIX), with further parts of letters and digits after
// "_" or "-" ("fr_FR", "pt-BR", "zh_Hant_TW", "es_419", "de_DE.UTF-8", "sr_RS@latin").
bool IsLocaleName(std::string_view text) {
  constexpr std::size_t kLongest = 64;
  if (text.empty() || text.size() > kLongest) return false;
  const auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  const auto isAlnum = [&](char c) { return isAlpha(c) || (c >= '0' && c <= '9'); };
  // The name is taken apart from the back: the modifier goes first, then the codeset, so that an
  // "@" never ends up in the codeset's check. "sr_RS@latin" leaves "sr_RS" for the steps below.
  const auto modifier = text.find('@');
  if (modifier != std::string_view::npos) {
    const std::string_view tail = text.substr(modifier + 1);
    if (tail.empty() || !std::all_of(tail.begin(), tail.end(), isAlnum)) return false;
    text = text.substr(0, modifier);
  }
  const auto codeset = text.find('.');
  if (codeset != std::string_view::npos) {
    const std::string_view tail = text.substr(codeset + 1);
    if (tail.empty() ||
        !std::all_of(tail.begin(), tail.end(), [&](char c) { return isAlnum(c) || c == '-' || c == '_'; }))
      return false;
    text = text.substr(0, codeset);
  }
  // Tested after the suffixes are gone, so "C.UTF-8" passes too. Neither name would survive the
  // loop, which wants two or three letters first.
  if (text == "C" || text == "POSIX") return true;
  std::size_t part = 0;
  while (!text.empty()) {
    // Without a further separator the cut is npos and the piece is the whole rest. "zh_Hant_TW"
    // gives "zh", "Hant" and "TW"; a doubled separator, as in "en__US", gives an empty piece,
    // which is too short.
    const auto cut = text.find_first_of("_-");
    const std::string_view piece = text.substr(0, cut);
    const bool ok = part == 0
                        ? piece.size() >= 2 && piece.size() <= 3 && std::all_of(piece.begin(), piece.end(), isAlpha)
                        : piece.size() >= 2 && piece.size() <= 8 && std::all_of(piece.begin(), piece.end(), isAlnum);
    if (!ok) return false;
    ++part;
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
    if (text.empty()) return false;  // a trailing separator
  }
  // No part was read when a suffix was all there was, as in ".UTF-8", and that is refused.
  return part > 0;
}

// A finite decimal number from `low` to `high`, the whole text.
std::optional<double> ParseBoundedNumber(const std::string& text, double low, double high) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan". The finite test is needed for the latter, because both
  // range comparisons are false for a NaN and would let it through. Both bounds are themselves
  // accepted.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
      value < low || value > high)
    return std::nullopt;
  return value;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  // The parser is bound to these fields by reference, so an option that is not given keeps the
  // default from AppOptions.
  AppOptions& o = result.options;
  CLI::App cli{"Velmora: a one-touch arcade game. A spinning turret fires balls that spinning hexagons capture.",
               "velmora"};
  cli.set_version_flag("--version", std::string("velmora ") + VELMORA_VERSION);
  cli.add_flag("--headless", o.headless, "Run without a window: fixed time step, deterministic, input from --script");
  cli.add_option("--data-dir", o.dataDir,
                 "Folder for the player's data (settings, save, logs); default $XDG_DATA_HOME/velmora");
  // Held as optional text so that ParseSeed sets the rules, and so that an absent option differs
  // from an empty value, which is refused.
  std::optional<std::string> seed;
  cli.add_option("--seed", seed, "Seed of the run's random numbers, 0 to 18446744073709551615 (default 0)");
  cli.add_option("--script", o.scriptPath, "JSON list of input steps for a headless run");
  cli.add_option("--frames", o.frames, "Number of frames to run, then exit")->check(AtLeastOne());
  cli.add_flag("--until-quit", o.untilQuit, "Run until the game or the script quits");
  cli.add_option("--language", o.language, "Language of the texts, e.g. fr_FR (default: from the environment)");
  cli.add_option("--scene", o.scene, "Scene to start with, by index or name (default 0, the boot scene)");
  cli.add_flag("--dev-aids", o.devAids, "Turn on the developer keys (on by default in debug builds)");
  cli.add_flag("--ad-debug", o.adDebug,
               "Trace every ad event to the log and as a toast on screen (needs the developer aids)");
  cli.add_option("--assets", o.assetsDir, "Folder of the game's assets (default: found next to the program)");

  cli.add_flag("--offline", o.offline, "Act as if the machine had no internet connection");
  std::string safeArea;
  cli.add_option("--safe-area", safeArea, "Simulate screen insets in pixels: LEFT,TOP,RIGHT,BOTTOM");
  cli.add_option("--config-overrides", o.configOverrides,
                 "JSON file with the real service keys, merged over the shipped placeholders "
                 "(default: $VELMORA_CONFIG_OVERRIDES)");

  std::optional<std::string> adFill;
  cli.add_option("--ad-fill", adFill, "Share of ad loads the desktop ad network fills, 0 to 1 (default 0.9)");
  std::optional<std::string> adLatency;
  cli.add_option("--ad-latency", adLatency,
                 "Seconds an ad load takes on the desktop ad network, 0 to " + std::to_string(kMaxAdLatencySeconds) +
                     " (default 1.5)");

  std::string window;
  cli.add_option("--window", window, "Window size in pixels, WxH (default 540x960)");
  cli.add_flag("--fullscreen", o.fullscreen, "Open the window full screen");
  cli.add_option("--snapshot-every", o.snapshotEvery, "Headless: save a PNG of the frame every N frames")
      ->check(AtLeastOne());
  cli.add_option("--snapshot-dir", o.snapshotDir, "Folder for the snapshots (default: <data folder>/snapshots)");

  // This overload of CLI11's parse takes its arguments from the back of the vector, so they go in
  // reversed. They must not include the program name, which would be read as a stray argument.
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
  if (seed) {
    const auto value = ParseSeed(*seed);
    if (!value) {
      result.kind = ParseResult::Kind::Error;
      result.text = "--seed: must be a whole number from 0 to 18446744073709551615, not " + Quoted(*seed);
      return result;
    }
    o.seed = *value;
  }
  if (adFill) {
    const auto value = ParseBoundedNumber(*adFill, 0.0, 1.0);
    if (!value) {
      result.kind = ParseResult::Kind::Error;
      result.text = "--ad-fill: must be a number from 0 to 1, not " + Quoted(*adFill);
      return result;
    }
    o.adFill = *value;
  }
  if (adLatency) {
    const auto value = ParseBoundedNumber(*adLatency, 0.0, kMaxAdLatencySeconds);
    if (!value) {
      result.kind = ParseResult::Kind::Error;
      result.text = "--ad-latency: must be a number of seconds from 0 to " + std::to_string(kMaxAdLatencySeconds) +
                    ", not " + Quoted(*adLatency);
      return result;
    }
    o.adLatency = *value;
  }
  if (o.language && !IsLocaleName(*o.language)) {
    result.kind = ParseResult::Kind::Error;
    result.text = "--language: must be a locale name such as fr_FR or pt-BR, not " + Quoted(*o.language);
    return result;
  }
  if (!safeArea.empty()) {
    std::array<float, 4> insets{};
    std::istringstream in(safeArea);
    char comma = 0;
    // For "0,44,0,34" this reads the first 0, then the loop reads a comma and a number three
    // times. Spaces around the numbers are skipped, while "0;44" fails on the separator and
    // "1,2,3" on the missing fourth inset.
    bool ok = static_cast<bool>(in >> insets[0]);
    for (int i = 1; ok && i < 4; ++i) ok = (in >> comma >> insets[i]) && comma == ',';
    // Only white space may follow the last inset; a fifth value leaves the stream short of its
    // end.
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
    // "540x960" reads as 540, "x" and 960. The attempt to read one more character has to fail,
    // which refuses "540x960px", and the limits are compared only once all three parts were read.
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
  // A folder alone would turn no snapshots on, so it is refused rather than ignored.
  if (o.snapshotDir && !o.snapshotEvery) {
    result.kind = ParseResult::Kind::Error;
    result.text = "--snapshot-dir needs --snapshot-every";
    return result;
  }
  // The two options give different ends to a run, a frame count or a quit, and neither takes
  // precedence.
  if (o.frames && o.untilQuit) {
    result.kind = ParseResult::Kind::Error;
    result.text = "--frames and --until-quit cannot be used together";
    return result;
  }
  return result;
}

}  // namespace app
