#include "platform/engine/anim/AnimatorController.hpp"

#include "platform/engine/JsonText.hpp"

#include <array>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

constexpr auto kCrcTable = MakeCrcTable();

// Reads one file's document; every error names the file and the JSON pointer.
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw AnimatorControllerError(file_ + ": " + (where.empty() ? "/" : where) + ": " + what);
  }

  void Keys(const Json& object, const std::string& where, std::initializer_list<const char*> allowed) const {
    if (!object.is_object()) Fail(where, "expected an object");
    for (const auto& [key, value] : object.items()) {
      bool known = false;
      for (const char* name : allowed) known = known || key == name;
      if (!known) Fail(where + "/" + key, "unknown key '" + key + "'");
    }
  }

  const Json& Member(const Json& object, const std::string& where, const char* key) const {
    auto it = object.find(key);
    if (it == object.end()) Fail(where, std::string("missing '") + key + "'");
    return *it;
  }

  std::string String(const Json& value, const std::string& where) const {
    if (!value.is_string() || value.get<std::string>().empty()) Fail(where, "expected a non-empty string");
    return value.get<std::string>();
  }

  double Number(const Json& value, const std::string& where) const {
    if (!value.is_number() || !std::isfinite(value.get<double>())) Fail(where, "expected a finite number");
    return value.get<double>();
  }

  glm::vec3 Vector(const Json& value, const std::string& where) const {
    if (!value.is_array() || value.size() != 3) Fail(where, "expected an array of 3 numbers");
    glm::vec3 out;
    for (int i = 0; i < 3; ++i)
      out[i] = static_cast<float>(Number(value[static_cast<std::size_t>(i)], where + "/" + std::to_string(i)));
    return out;
  }

  template <typename V, typename Read>
  std::optional<AnimatorClip::Range<V>> Range(const Json& clip, const std::string& where, const char* key,
                                              Read read) const {
    auto it = clip.find(key);
    if (it == clip.end()) return std::nullopt;
    const std::string at = where + "/" + key;
    Keys(*it, at, {"from", "to"});
    return AnimatorClip::Range<V>{read(Member(*it, at, "from"), at + "/from"), read(Member(*it, at, "to"), at + "/to")};
  }

 private:
  std::string file_;
};

}  // namespace

int32_t AnimatorHash(std::string_view name) {
  uint32_t crc = 0xFFFFFFFFu;
  for (char ch : name) crc = kCrcTable[(crc ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (crc >> 8);
  return static_cast<int32_t>(crc ^ 0xFFFFFFFFu);
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const nlohmann::json& document,
                                                                    const std::string& file) try {
  Reader r(file);
  r.Keys(document, "", {"name", "layer", "startState", "triggers", "states", "transitions"});
  auto controller = std::make_shared<AnimatorController>();
  AnimatorController& c = *controller;
  c.name_ = r.String(r.Member(document, "", "name"), "/name");
  c.layer_ = document.contains("layer") ? r.String(document["layer"], "/layer") : "BaseLayer";

  if (document.contains("triggers")) {
    const Json& triggers = document["triggers"];
    if (!triggers.is_array()) r.Fail("/triggers", "expected an array of names");
    for (std::size_t i = 0; i < triggers.size(); ++i) {
      const std::string at = "/triggers/" + std::to_string(i);
      std::string name = r.String(triggers[i], at);
      if (c.FindTrigger(name) >= 0) r.Fail(at, "trigger '" + name + "' is declared twice");
      c.triggerHashes_.push_back(AnimatorHash(name));
      c.triggers_.push_back(std::move(name));
    }
  }

  const Json& states = r.Member(document, "", "states");
  if (!states.is_array() || states.empty()) r.Fail("/states", "expected a non-empty array of states");
  for (std::size_t i = 0; i < states.size(); ++i) {
    const std::string at = "/states/" + std::to_string(i);
    r.Keys(states[i], at, {"name", "clip"});
    AnimatorState state;
    state.name = r.String(r.Member(states[i], at, "name"), at + "/name");
    if (c.FindState(state.name) >= 0) r.Fail(at + "/name", "state '" + state.name + "' is declared twice");
    state.nameHash = AnimatorHash(state.name);
    if (states[i].contains("clip")) {
      const std::string clipAt = at + "/clip";
      const Json& clip = states[i]["clip"];
      r.Keys(clip, clipAt, {"length", "alpha", "scale", "offset"});
      state.clip.length = r.Number(r.Member(clip, clipAt, "length"), clipAt + "/length");
      if (state.clip.length < 0.0) r.Fail(clipAt + "/length", "a clip length must be >= 0");
      auto number = [&r](const Json& v, const std::string& w) { return static_cast<float>(r.Number(v, w)); };
      auto vector = [&r](const Json& v, const std::string& w) { return r.Vector(v, w); };
      state.clip.alpha = r.Range<float>(clip, clipAt, "alpha", number);
      state.clip.scale = r.Range<float>(clip, clipAt, "scale", number);
      state.clip.offset = r.Range<glm::vec3>(clip, clipAt, "offset", vector);
    }
    c.states_.push_back(std::move(state));
  }

  const std::string start = r.String(r.Member(document, "", "startState"), "/startState");
  c.startState_ = c.FindState(start);
  if (c.startState_ < 0) r.Fail("/startState", "unknown state '" + start + "'");

  std::vector<AnimatorTransition> anyState;
  std::vector<AnimatorTransition> own;
  if (document.contains("transitions")) {
    const Json& transitions = document["transitions"];
    if (!transitions.is_array()) r.Fail("/transitions", "expected an array of transitions");
    for (std::size_t i = 0; i < transitions.size(); ++i) {
      const std::string at = "/transitions/" + std::to_string(i);
      const Json& t = transitions[i];
      r.Keys(t, at, {"from", "to", "trigger", "exitTime"});
      AnimatorTransition transition;
      const std::string from = r.String(r.Member(t, at, "from"), at + "/from");
      if (from != "*") {
        transition.from = c.FindState(from);
        if (transition.from < 0) r.Fail(at + "/from", "unknown state '" + from + "'");
      }
      const std::string to = r.String(r.Member(t, at, "to"), at + "/to");
      transition.to = c.FindState(to);
      if (transition.to < 0) r.Fail(at + "/to", "unknown state '" + to + "'");
      const bool atClipEnd = t.contains("exitTime");
      if (atClipEnd && !(t["exitTime"].is_boolean() && t["exitTime"].get<bool>()))
        r.Fail(at + "/exitTime", "expected true (or leave it out and name a trigger)");
      if (atClipEnd == t.contains("trigger")) r.Fail(at, "a transition needs either a 'trigger' or \"exitTime\": true");
      if (atClipEnd && transition.from == AnimatorTransition::kAnyState)
        r.Fail(at, "a transition from any state needs a trigger");
      if (!atClipEnd) {
        const std::string trigger = r.String(t["trigger"], at + "/trigger");
        transition.trigger = c.FindTrigger(trigger);
        if (transition.trigger < 0) r.Fail(at + "/trigger", "unknown trigger '" + trigger + "'");
      }
      (transition.from == AnimatorTransition::kAnyState ? anyState : own).push_back(transition);
    }
  }
  c.transitions_ = std::move(anyState);
  c.transitions_.insert(c.transitions_.end(), own.begin(), own.end());
  return controller;
} catch (const Json::exception& error) {
  // Every value's type is checked before it is taken; should the JSON library throw all the
  // same, the error names the file like any other.
  throw AnimatorControllerError(file + ": " + JsonExceptionProblem(error));
}

std::shared_ptr<const AnimatorController> AnimatorController::LoadFile(const std::filesystem::path& path) {
  const std::string file = path.string();
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AnimatorControllerError(file + ": cannot open the animator controller file");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw AnimatorControllerError(file + ": cannot read the animator controller file");
  Json document;
  try {
    document = ParseJsonText(text);
  } catch (const JsonTextError& error) {
    throw AnimatorControllerError(file + ": not valid JSON at " + error.Location() + ": " + error.Problem());
  }
  return Parse(document, file);
}

int32_t AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int32_t>(i);
  return -1;
}

int32_t AnimatorController::FindTrigger(std::string_view name) const {
  for (std::size_t i = 0; i < triggers_.size(); ++i)
    if (triggers_[i] == name) return static_cast<int32_t>(i);
  return -1;
}

int32_t AnimatorController::FindTrigger(int32_t hash) const {
  for (std::size_t i = 0; i < triggerHashes_.size(); ++i)
    if (triggerHashes_[i] == hash) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace engine
