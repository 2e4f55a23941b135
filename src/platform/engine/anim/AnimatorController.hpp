#pragma once
// AnimatorController: an animator's state graph, loaded from a JSON asset under
// assets/Animators/<name>.json. One layer; every parameter is a trigger.
//
//   {
//     "name": "ShowHideAC", "layer": "BaseLayer", "startState": "HiddenStart",
//     "triggers": ["Show", "Hide"],
//     "states": [
//       {"name": "Show", "clip": {"length": 0.25, "alpha": {"from": 0, "to": 1},
//                                 "scale": {"from": 0.95, "to": 1},
//                                 "offset": {"from": [0, -20, 0], "to": [0, 0, 0]}}}, ...
//     ],
//     "transitions": [
//       {"from": "Hidden", "trigger": "Show", "to": "Show"},   // on a trigger
//       {"from": "Show", "exitTime": true, "to": "Shown"},     // when the clip has played
//       {"from": "*", "trigger": "ShowInstant", "to": "Shown"} // from any state
//     ]
//   }
//
// A clip animates, from its "from" to its "to" value over its length (seconds, >= 0), any of:
// the alpha of the object's IAlphaTarget, a uniform scale factor on the object's scale, and an
// offset added to its local position. Every problem of a file (bad JSON, a missing or unknown
// name, a wrong type, an unknown key) is an AnimatorControllerError naming the file and the
// JSON location ("ShowHideAC.json: /transitions/2/to: unknown state 'Shwn'").

#include <nlohmann/json.hpp>

#include <glm/vec3.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimatorControllerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The animator's hash of a name: the CRC-32 of its characters, as a signed 32-bit number.
int32_t AnimatorHash(std::string_view name);

struct AnimatorClip {
  template <typename V>
  struct Range {
    V from;
    V to;
  };
  double length = 0.0;
  std::optional<Range<float>> alpha;
  std::optional<Range<float>> scale;
  std::optional<Range<glm::vec3>> offset;
};

struct AnimatorState {
  std::string name;
  int32_t nameHash = 0;
  AnimatorClip clip;
};

struct AnimatorTransition {
  static constexpr int32_t kAnyState = -1;
  static constexpr int32_t kAtClipEnd = -1;
  int32_t from = kAnyState;      // state index, or kAnyState
  int32_t trigger = kAtClipEnd;  // trigger index, or kAtClipEnd
  int32_t to = 0;                // state index
};

class AnimatorController {
 public:
  // `file` names the source in error texts.
  static std::shared_ptr<const AnimatorController> Parse(const nlohmann::json& document, const std::string& file);
  static std::shared_ptr<const AnimatorController> LoadFile(const std::filesystem::path& path);

  const std::string& Name() const { return name_; }
  const std::string& Layer() const { return layer_; }
  int32_t StartState() const { return startState_; }
  const std::vector<AnimatorState>& States() const { return states_; }
  const std::vector<std::string>& Triggers() const { return triggers_; }
  const std::vector<int32_t>& TriggerHashes() const { return triggerHashes_; }
  // Any-state transitions first, then each state's own, each group in authored order.
  const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }

  // -1 when there is none of that name / hash.
  int32_t FindState(std::string_view name) const;
  int32_t FindTrigger(std::string_view name) const;
  int32_t FindTrigger(int32_t hash) const;

 private:
  std::string name_;
  std::string layer_;
  int32_t startState_ = 0;
  std::vector<AnimatorState> states_;
  std::vector<std::string> triggers_;
  std::vector<int32_t> triggerHashes_;
  std::vector<AnimatorTransition> transitions_;
};

}  // namespace engine
