#include "platform/engine/input/Script.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

using nlohmann::json;

[[noreturn]] void Fail(std::size_t index, const std::string& what) {
  throw ScriptError("step " + std::to_string(index) + ": " + what);
}

double Number(const json& step, const char* field, std::size_t index) {
  auto it = step.find(field);
  if (it == step.end() || !it->is_number()) Fail(index, std::string("\"") + field + "\" must be a number");
  double value = it->get<double>();
  if (!std::isfinite(value)) Fail(index, std::string("\"") + field + "\" must be finite");
  return value;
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
    s.x = static_cast<float>(Number(step, "x", index));
    s.y = static_cast<float>(Number(step, "y", index));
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
  } catch (const json::parse_error& e) {
    throw ScriptError(std::string("not valid JSON: ") + e.what());
  }
  if (!document.is_array()) throw ScriptError("a script must be a JSON list of steps");
  std::vector<ScriptStep> steps;
  steps.reserve(document.size());
  for (std::size_t i = 0; i < document.size(); ++i) steps.push_back(ParseStep(document[i], i));
  return steps;
}

std::vector<ScriptStep> LoadScript(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScriptError("cannot read script " + path.string());
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) throw ScriptError("cannot read script " + path.string());
  try {
    return ParseScript(buffer.str());
  } catch (const ScriptError& e) {
    throw ScriptError("script " + path.string() + ": " + e.what());
  }
}

}  // namespace engine
