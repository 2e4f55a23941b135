/*
 * Turns a JSON document into a read-only state graph in which transitions refer to states and
 * triggers by index. LoadFile reads and parses the text and hands the document to Parse, which
 * fills the triggers, then the states, then the start state and the transitions, because the later
 * parts look names up in the earlier ones. JSON errors from either step leave as
 * AnimatorControllerError, and a controller is returned only once the whole document has been
 * accepted.
 */
#include "platform/engine/anim/AnimatorController.hpp"

#include "platform/engine/JsonReader.hpp"

#include <array>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Entry i is the remainder of the single byte i after eight right shifts, lowest bit first,
// folding in the polynomial whenever a 1 is shifted out. For i = 128, seven shifts bring the bit
// down to 1 and the eighth yields 0xEDB88320.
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

// An absent range gives nullopt, while a present one must have both ends. The caller's read
// function converts each end, so the same code serves plain numbers and vectors.
template <typename V, typename Read>
std::optional<AnimatorClip::Range<V>> ReadRange(const JsonReader& clip, const char* name, Read read) {
  const std::optional<JsonReader> range = clip.Optional(name);
  if (!range) return std::nullopt;
  range->KnownMembers({"from", "to"});
  return AnimatorClip::Range<V>{read(range->Required("from")), read(range->Required("to"))};
}

AnimatorClip ReadClip(const JsonReader& clip) {
  clip.KnownMembers({"length", "alpha", "scale", "offset"});
  AnimatorClip out;
  // The reader is kept beside its number so that a negative length is reported at the value itself
  // and not at the clip.
  const JsonReader length = clip.Required("length");
  out.length = length.Number();
  if (out.length < 0.0) length.Fail("a clip length must be >= 0");
  const auto number = [](const JsonReader& value) { return value.Float(); };
  out.alpha = ReadRange<float>(clip, "alpha", number);
  out.scale = ReadRange<float>(clip, "scale", number);
  out.offset = ReadRange<glm::vec3>(clip, "offset", [](const JsonReader& value) { return value.Vector3(); });
  return out;
}

}  // namespace

int32_t AnimatorHash(std::string_view name) {
  uint32_t crc = 0xFFFFFFFFu;
  // The low byte of the running value, mixed with the character, picks the table entry for the
  // next step. The final inversion makes an empty name hash to 0; "123456789" gives 0xCBF43926,
  // which is negative once signed.
  for (char ch : name) crc = kCrcTable[(crc ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (crc >> 8);
  return static_cast<int32_t>(crc ^ 0xFFFFFFFFu);
}

// The try block spans the whole function body, so a read error from a nested helper such as
// ReadClip is converted too.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(const nlohmann::json& document,
                                                                    const std::string& file) try {
  const JsonReader root(document, file);
  root.KnownMembers({"name", "layer", "startState", "triggers", "states", "transitions"});
  auto controller = std::make_shared<AnimatorController>();
  AnimatorController& c = *controller;
  c.name_ = root.Required("name").NonEmptyText();
  const std::optional<JsonReader> layer = root.Optional("layer");
  c.layer_ = layer ? layer->NonEmptyText() : "BaseLayer";

  if (const std::optional<JsonReader> triggers = root.Optional("triggers")) {
    for (const JsonReader& entry : triggers->Elements()) {
      std::string name = entry.NonEmptyText();
      // Looking the name up before adding it keeps names unique. Name and hash are then appended
      // together, so one index is valid in both lists.
      if (c.FindTrigger(name) >= 0) entry.Fail("trigger '" + name + "' is declared twice");
      c.triggerHashes_.push_back(AnimatorHash(name));
      c.triggers_.push_back(std::move(name));
    }
  }

  const JsonReader states = root.Required("states");
  if (states.Size() == 0) states.Fail("expected at least one state");
  for (const JsonReader& entry : states.Elements()) {
    entry.KnownMembers({"name", "clip"});
    AnimatorState state;
    const JsonReader name = entry.Required("name");
    state.name = name.NonEmptyText();
    // FindState returns the first match, so a second state of the same name could never be reached
    // by name.
    if (c.FindState(state.name) >= 0) name.Fail("state '" + state.name + "' is declared twice");
    state.nameHash = AnimatorHash(state.name);
    // A state without a clip keeps the default one: length 0 and nothing animated.
    if (const std::optional<JsonReader> clip = entry.Optional("clip")) state.clip = ReadClip(*clip);
    c.states_.push_back(std::move(state));
  }

  const JsonReader start = root.Required("startState");
  c.startState_ = c.FindState(start.NonEmptyText());
  if (c.startState_ < 0) start.Fail("unknown state '" + start.Text() + "'");

  // Two lists are filled in one pass so that any-state transitions can be put first without losing
  // the authored order inside each group.
  std::vector<AnimatorTransition> anyState;
  std::vector<AnimatorTransition> own;
  if (const std::optional<JsonReader> transitions = root.Optional("transitions")) {
    for (const JsonReader& t : transitions->Elements()) {
      t.KnownMembers({"from", "to", "trigger", "exitTime"});
      AnimatorTransition transition;
      const JsonReader from = t.Required("from");
      // For "*" the field keeps its default, kAnyState. That value is -1, the same as a failed
      // lookup, so without the check below a misspelt state name would turn into a transition from
      // any state.
      if (from.NonEmptyText() != "*") {
        transition.from = c.FindState(from.Text());
        if (transition.from < 0) from.Fail("unknown state '" + from.Text() + "'");
      }
      const JsonReader to = t.Required("to");
      transition.to = c.FindState(to.NonEmptyText());
      if (transition.to < 0) to.Fail("unknown state '" + to.Text() + "'");
      const std::optional<JsonReader> exitTime = t.Optional("exitTime");
      // Only a literal true is accepted. The type is tested first, so a number or a string gets
      // this message as well as false.
      if (exitTime && !(exitTime->Json().is_boolean() && exitTime->Bool()))
        exitTime->Fail("expected true (or leave it out and name a trigger)");
      const std::optional<JsonReader> trigger = t.Optional("trigger");
      // Equal flags mean that both or neither were given; exactly one must be present.
      if (exitTime.has_value() == trigger.has_value())
        t.Fail("a transition needs either a 'trigger' or \"exitTime\": true");
      if (exitTime && transition.from == AnimatorTransition::kAnyState)
        t.Fail("a transition from any state needs a trigger");
      // Without a trigger the field stays at kAtClipEnd, also -1, so an unknown trigger name has
      // to be refused here or it would pass for a clip-end transition.
      if (trigger) {
        transition.trigger = c.FindTrigger(trigger->NonEmptyText());
        if (transition.trigger < 0) trigger->Fail("unknown trigger '" + trigger->Text() + "'");
      }
      (transition.from == AnimatorTransition::kAnyState ? anyState : own).push_back(transition);
    }
  }
  // Authored as A to B, * to C, B to A, the result is * to C, A to B, B to A.
  c.transitions_ = std::move(anyState);
  c.transitions_.insert(c.transitions_.end(), own.begin(), own.end());
  return controller;
} catch (const JsonReadError& error) {
  throw AnimatorControllerError(error.what());
}

std::shared_ptr<const AnimatorController> AnimatorController::LoadFile(const std::filesystem::path& path) {
  const std::string file = path.string();
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AnimatorControllerError(file + ": cannot open the animator controller file");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw AnimatorControllerError(file + ": cannot read the animator controller file");
  nlohmann::json document;
  // Parse converts its own read errors, so only the text parsing needs converting here.
  try {
    document = JsonReader::ParseText(text, file);
  } catch (const JsonReadError& error) {
    throw AnimatorControllerError(error.what());
  }
  return Parse(document, file);
}

// Exact, case-sensitive search in declaration order. Parse also calls it on the partly filled list
// to detect duplicates.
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

// Compares hashes alone; if two names shared a hash, the one declared first would be returned.
int32_t AnimatorController::FindTrigger(int32_t hash) const {
  for (std::size_t i = 0; i < triggerHashes_.size(); ++i)
    if (triggerHashes_[i] == hash) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace engine
