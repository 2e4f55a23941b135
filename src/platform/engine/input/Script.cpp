#include "platform/engine/input/Script.hpp"

#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/StorageErrors.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace engine {
namespace {

using nlohmann::json;

[[noreturn]] void Fail(std::size_t index, const std::string& what) {
  throw ScriptError("step " + std::to_string(index) + ": " + what);
}

// Reads a JSON text again to find where and why the reader refuses it. The reader's exceptions
// do not all carry a place (a number beyond a double's range has none); its event handler is
// told the place of every error.
class ErrorPlace final : public json::json_sax_t {
 public:
  bool null() override { return true; }
  bool boolean(bool /*value*/) override { return true; }
  bool number_integer(number_integer_t /*value*/) override { return true; }
  bool number_unsigned(number_unsigned_t /*value*/) override { return true; }
  bool number_float(number_float_t /*value*/, const string_t& /*text*/) override { return true; }
  bool string(string_t& /*value*/) override { return true; }
  bool binary(binary_t& /*value*/) override { return true; }
  bool start_object(std::size_t /*size*/) override { return true; }
  bool key(string_t& /*name*/) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t /*size*/) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string& token, const json::exception& error) override {
    // The position is just past the token the reader stopped at; the place is where it begins.
    offset_ = position >= token.size() ? position - token.size() : 0;
    reason_ = error.what();
    found_ = true;
    return false;
  }

  // "line L, column C: why" (C counts bytes), or nothing when the text reads well.
  std::optional<std::string> Find(std::string_view text) {
    json::sax_parse(text.begin(), text.end(), this);
    if (!found_) return std::nullopt;
    const std::size_t at = std::min(offset_, text.size());
    const std::string_view before = text.substr(0, at);
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    const auto lineStart = before.rfind('\n');
    const std::size_t column = at - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..." ->
    // "syntax error ...", the place being given here.
    std::string why = reason_;
    if (const auto bracket = why.find("] "); why.rfind("[json.exception.", 0) == 0 && bracket != std::string::npos)
      why.erase(0, bracket + 2);
    if (why.rfind("parse error", 0) == 0) {
      if (const auto colon = why.find(": "); colon != std::string::npos) why.erase(0, colon + 2);
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + why;
  }

 private:
  std::size_t offset_ = 0;
  std::string reason_;
  bool found_ = false;
};

double Number(const json& step, const char* field, std::size_t index) {
  auto it = step.find(field);
  if (it == step.end() || !it->is_number()) Fail(index, std::string("\"") + field + "\" must be a number");
  double value = it->get<double>();
  if (!std::isfinite(value)) Fail(index, std::string("\"") + field + "\" must be finite");
  return value;
}

// A screen coordinate: a number a float can hold.
float Coordinate(const json& step, const char* field, std::size_t index) {
  const double value = Number(step, field, index);
  if (std::abs(value) > static_cast<double>(std::numeric_limits<float>::max()))
    Fail(index, std::string("\"") + field + "\" is too large for a screen point");
  return static_cast<float>(value);
}

bool Bool(const json& step, std::size_t index) {
  auto it = step.find("value");
  if (it == step.end() || !it->is_boolean()) Fail(index, "\"value\" must be true or false");
  return it->get<bool>();
}

std::string Text(const json& step, const char* field, std::size_t index) {
  auto it = step.find(field);
  if (it == step.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
    Fail(index, std::string("\"") + field + "\" must be a non-empty string");
  return it->get<std::string>();
}

ScriptStep ParseWait(const json& step, std::size_t index) {
  ScriptStep s;
  int given = static_cast<int>(step.contains("frames")) + static_cast<int>(step.contains("seconds")) +
              static_cast<int>(step.contains("realSeconds"));
  if (given != 1) Fail(index, "a wait needs exactly one of \"frames\", \"seconds\" or \"realSeconds\"");
  if (step.contains("frames")) {
    const json& frames = step["frames"];
    if (!frames.is_number_integer() || frames.get<int64_t>() < 0)
      Fail(index, "\"frames\" must be a whole number of at least 0");
    s.kind = ScriptStepKind::WaitFrames;
    s.frames = frames.get<int64_t>();
    return s;
  }
  const char* field = step.contains("seconds") ? "seconds" : "realSeconds";
  s.kind = step.contains("seconds") ? ScriptStepKind::WaitGameSeconds : ScriptStepKind::WaitRealSeconds;
  s.seconds = Number(step, field, index);
  if (s.seconds < 0) Fail(index, std::string("\"") + field + "\" must be at least 0");
  return s;
}

ScriptStep ParseStep(const json& step, std::size_t index) {
  if (!step.is_object()) Fail(index, "each step must be a JSON object");
  auto kind = step.find("step");
  if (kind == step.end() || !kind->is_string()) Fail(index, "\"step\" must name the step");
  const std::string& name = kind->get_ref<const std::string&>();
  ScriptStep s;
  if (name == "wait") return ParseWait(step, index);
  if (name == "click") {
    s.kind = ScriptStepKind::Click;
    s.text = Text(step, "target", index);
  } else if (name == "tap") {
    s.kind = ScriptStepKind::Tap;
    s.x = Coordinate(step, "x", index);
    s.y = Coordinate(step, "y", index);
  } else if (name == "key") {
    s.text = Text(step, "key", index);
    std::string action = "press";
    if (auto a = step.find("action"); a != step.end()) {
      if (!a->is_string()) Fail(index, "\"action\" must be \"press\", \"down\" or \"up\"");
      action = a->get<std::string>();
    }
    if (action == "press")
      s.kind = ScriptStepKind::KeyPress;
    else if (action == "down")
      s.kind = ScriptStepKind::KeyDown;
    else if (action == "up")
      s.kind = ScriptStepKind::KeyUp;
    else
      Fail(index, "\"action\" must be \"press\", \"down\" or \"up\"");
  } else if (name == "focus") {
    s.kind = ScriptStepKind::Focus;
    s.value = Bool(step, index);
  } else if (name == "pause") {
    s.kind = ScriptStepKind::Pause;
    s.value = Bool(step, index);
  } else if (name == "internet") {
    s.kind = ScriptStepKind::Internet;
    s.value = Bool(step, index);
  } else if (name == "adFill") {
    s.kind = ScriptStepKind::AdFill;
    s.seconds = Number(step, "value", index);
    if (s.seconds < 0 || s.seconds > 1) Fail(index, "\"value\" must be between 0 and 1");
  } else if (name == "quit") {
    s.kind = ScriptStepKind::Quit;
  } else {
    Fail(index, "unknown step \"" + name + "\"");
  }
  return s;
}

}  // namespace

std::vector<ScriptStep> ParseScript(std::string_view text) {
  json document;
  try {
    document = json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    // Every error of the reader, a number beyond a double's range as much as a syntax error.
    ErrorPlace place;
    throw ScriptError("not valid JSON at " + place.Find(text).value_or(e.what()));
  }
  if (!document.is_array()) throw ScriptError("a script must be a JSON list of steps");
  std::vector<ScriptStep> steps;
  steps.reserve(document.size());
  for (std::size_t i = 0; i < document.size(); ++i) {
    try {
      steps.push_back(ParseStep(document[i], i));
    } catch (const json::exception& e) {
      Fail(i, e.what());  // a check above missed a kind of value; still an error of this step
    }
  }
  return steps;
}

std::vector<ScriptStep> LoadScript(const std::filesystem::path& path) {
  std::optional<std::string> text;
  try {
    text = storage::ReadRegularFile(path, kMaxScriptBytes);
  } catch (const storage::FileReadError& e) {
    // "Cannot read PATH: why" -> "cannot read script PATH: why".
    std::string why = e.what();
    const std::string prefix = "Cannot read " + path.string() + ": ";
    if (why.rfind(prefix, 0) == 0) why.erase(0, prefix.size());
    throw ScriptError("cannot read script " + path.string() + ": " + why);
  }
  if (!text) throw ScriptError("cannot read script " + path.string() + ": no such file");
  try {
    return ParseScript(*text);
  } catch (const ScriptError& e) {
    throw ScriptError("script " + path.string() + ": " + e.what());
  }
}

}  // namespace engine
