/*
 * Turns script text into a list of checked steps without running them. LoadScript reads the file
 * and passes its text to ParseScript, which converts each list element through ParseStep, with
 * waits handed on to ParseWait. File and JSON errors both leave as ScriptError, and a single bad
 * step means no list is returned.
 */
#include "platform/engine/input/Script.hpp"

#include "platform/engine/JsonReader.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/StorageErrors.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace engine {
namespace {

// A screen coordinate: a number a float can hold.
float Coordinate(const JsonReader& step, const char* field) { return step.Required(field).Float(); }

ScriptStep ParseWait(const JsonReader& step) {
  const char* const kinds[] = {"frames", "seconds", "realSeconds"};
  int given = 0;
  // Counting the units catches both mistakes with one test: frames together with seconds gives 2,
  // no unit gives 0, and both are refused.
  for (const char* kind : kinds) given += static_cast<int>(step.Has(kind));
  if (given != 1) step.Fail("a wait needs exactly one of \"frames\", \"seconds\" or \"realSeconds\"");
  ScriptStep s;
  if (const std::optional<JsonReader> frames = step.Optional("frames")) {
    s.kind = ScriptStepKind::WaitFrames;
    s.frames = frames->Whole<int64_t>(0);
    return s;
  }
  // Exactly one unit is present and it is not frames, so the absence of "seconds" means
  // "realSeconds". Both lengths go into the same field, and the kind tells which clock they belong
  // to.
  const bool game = step.Has("seconds");
  s.kind = game ? ScriptStepKind::WaitGameSeconds : ScriptStepKind::WaitRealSeconds;
  s.seconds = step.Required(game ? "seconds" : "realSeconds").Number(0.0);
  return s;
}

ScriptStep ParseStep(const JsonReader& step) {
  step.Object();
  const std::string name = step.Required("step").Text();
  ScriptStep s;
  // ParseWait builds its own step, so the one declared above is not used for waits.
  if (name == "wait") return ParseWait(step);
  if (name == "click") {
    s.kind = ScriptStepKind::Click;
    s.text = step.Required("target").NonEmptyText();
  } else if (name == "waitFor") {
    s.kind = ScriptStepKind::WaitForButton;
    s.text = step.Required("target").NonEmptyText();
    // The default is set first and replaced only when the script gives a limit.
    s.seconds = kDefaultWaitForSeconds;
    if (const std::optional<JsonReader> limit = step.Optional("timeoutSeconds"))
      s.seconds = limit->Number(0.0, 86400.0);
  } else if (name == "tap") {
    s.kind = ScriptStepKind::Tap;
    s.x = Coordinate(step, "x");
    s.y = Coordinate(step, "y");
  } else if (name == "key") {
    s.text = step.Required("key").NonEmptyText();
    // A press is assumed unless an action is given.
    s.kind = ScriptStepKind::KeyPress;
    if (const std::optional<JsonReader> action = step.Optional("action"))
      s.kind = action->Enumeration<ScriptStepKind>(
          {{"press", ScriptStepKind::KeyPress}, {"down", ScriptStepKind::KeyDown}, {"up", ScriptStepKind::KeyUp}});
  } else if (name == "focus" || name == "pause" || name == "internet") {
    // These three steps differ only in kind; each requires an explicit true or false.
    s.kind = name == "focus"   ? ScriptStepKind::Focus
             : name == "pause" ? ScriptStepKind::Pause
                               : ScriptStepKind::Internet;
    s.value = step.Required("value").Bool();
  } else if (name == "adFill") {
    s.kind = ScriptStepKind::AdFill;
    // The fill rate travels in the seconds field, where the runner reads it back.
    s.seconds = step.Required("value").Number(0.0, 1.0);
  } else if (name == "quit") {
    s.kind = ScriptStepKind::Quit;
  } else {
    // An unknown name is an error, so a misspelt step cannot silently drop out of a run.
    step.FailAt("step", "unknown step \"" + name + "\"");
  }
  return s;
}

}  // namespace

std::vector<ScriptStep> ParseScript(std::string_view text, const std::string& file) try {
  const nlohmann::json document = JsonReader::ParseText(text, file);
  const JsonReader root(document, file);
  // An empty list is accepted and gives a script with no steps.
  if (!document.is_array()) root.Fail("a script must be a JSON list of steps");
  std::vector<ScriptStep> steps;
  for (const JsonReader& step : root.Elements()) steps.push_back(ParseStep(step));
  return steps;
} catch (const JsonReadError& e) {
  throw ScriptError(e.what());
}

std::vector<ScriptStep> LoadScript(const std::filesystem::path& path) {
  std::optional<std::string> text;
  try {
    // An empty optional means there is no such file and is reported further down; a file that
    // exists but cannot be read arrives as an exception.
    text = storage::ReadRegularFile(path, kMaxScriptBytes);
  } catch (const storage::FileReadError& e) {
    // "Cannot read PATH: why" -> "cannot read script PATH: why".
    std::string why = e.what();
    const std::string prefix = "Cannot read " + path.string() + ": ";
    // Searching backwards from position 0 tests only the start of the message. A message that
    // begins differently is kept whole.
    if (why.rfind(prefix, 0) == 0) why.erase(0, prefix.size());
    throw ScriptError("cannot read script " + path.string() + ": " + why);
  }
  if (!text) throw ScriptError("cannot read script " + path.string() + ": no such file");
  return ParseScript(*text, path.string());
}

}  // namespace engine
