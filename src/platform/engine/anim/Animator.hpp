#pragma once
// Animator: plays an AnimatorController on its object, on real time (the time scale does not
// touch it), once per frame in the FrameHook::Animators phase.
//
// - The controller comes from the authored field {"controller": "ShowHideAC"} (loaded when the
//   component wakes, from assets/Animators/) or from SetController.
// - The first update enters the start state. Each update then advances the state's clock by
//   the real delta and takes transitions until none applies: any-state trigger transitions
//   first, then the state's own trigger transitions, then its clip-end transition once the
//   clip has played (the time left over carries into the next state). Taking a trigger
//   transition consumes the trigger; an any-state transition into the state already playing
//   only consumes it.
// - Triggers stay set until a transition consumes them or ResetTrigger clears them, so setting
//   one twice before an update is setting it once. SetTrigger and ResetTrigger only change the
//   flag: the graph moves at the next update.
// - Every state entered during an update is reported to that state's behaviours at the end of
//   the update, in order of entry. A behaviour that sets a trigger moves the graph at the next
//   update, never re-entrantly.
// - The current clip's values are applied after the transitions: alpha to the object's
//   IAlphaTarget (when it has one), scale as a factor on the object's local scale, offset
//   added to its local position; scale and position are taken relative to the pose the object
//   had at the first update. Values a clip does not animate are left alone.
// - A disabled or inactive animator stands still and keeps its state.
// Unknown trigger names or hashes are logged as warnings and ignored.

#include "platform/engine/Component.hpp"
#include "platform/engine/anim/AnimatorController.hpp"
#include "platform/engine/anim/StateMachineBehaviour.hpp"

#include <nlohmann/json.hpp>

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimatorManager;

class Animator : public Component {
 public:
  Animator() = default;
  ~Animator() override;

  // {"controller": "<name>"}; unknown keys are errors.
  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "engine::Animator"; }

  // Replaces the controller and starts it over (the behaviours are dropped).
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* Controller() const { return controller_.get(); }
  const std::string& ControllerName() const { return controllerName_; }

  static int32_t StringToHash(std::string_view name) { return AnimatorHash(name); }
  void SetTrigger(std::string_view name);
  void SetTrigger(int32_t hash);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int32_t hash);
  // Whether the trigger is set now (false for an unknown one).
  bool GetBool(std::string_view name) const;
  bool GetBool(int32_t hash) const;

  // The state playing; empty before the first update.
  std::string_view CurrentStateName() const;
  bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
  // Seconds since the current state was entered.
  double StateTime() const { return stateTime_; }

  // Attaches `behaviour` to the controller's state `state`. std::logic_error without a
  // controller, std::invalid_argument for an unknown state.
  StateMachineBehaviour& AddBehaviour(std::string_view state, std::unique_ptr<StateMachineBehaviour> behaviour);
  template <typename T>
  T* GetBehaviour() const {
    for (const auto& perState : behaviours_)
      for (const auto& behaviour : perState)
        if (auto* match = dynamic_cast<T*>(behaviour.get())) return match;
    return nullptr;
  }

  // The values of the current clip at the last update.
  float Alpha() const { return alpha_; }
  float ScaleFactor() const { return scale_; }
  const glm::vec3& PositionOffset() const { return offset_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class AnimatorManager;

  void Advance(double realDelta);
  void Enter(int32_t state);
  bool TakeTransition();
  void ApplyPose();
  void Deliver();
  int32_t TriggerIndex(std::string_view name, const char* what) const;
  int32_t TriggerIndex(int32_t hash, const char* what) const;
  void Unregister();

  std::string controllerName_;
  std::shared_ptr<const AnimatorController> controller_;
  std::vector<bool> triggers_;
  std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;  // by state
  std::vector<int32_t> entered_;                                                 // this update's entries
  int32_t state_ = -1;
  double stateTime_ = 0.0;
  glm::vec3 baseScale_{1.0f};
  glm::vec3 basePosition_{0.0f};
  float alpha_ = 1.0f;
  float scale_ = 1.0f;
  glm::vec3 offset_{0.0f};
  AnimatorManager* manager_ = nullptr;
};

}  // namespace engine
