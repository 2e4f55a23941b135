/*
 * Plays a controller's state graph on the object. Advance is the per-update path: it moves the
 * clock, takes transitions, writes the current clip's pose, and only then tells behaviours which
 * states were entered. States and triggers are held as indexes into the current controller, so
 * replacing it resets everything indexed that way. Trigger calls between updates just change
 * flags, which the next Advance reads.
 */
#include "platform/engine/anim/Animator.hpp"

#include "platform/engine/CallbackGuard.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/anim/AnimatorManager.hpp"
#include "platform/engine/tween/TweenTargets.hpp"
#include "platform/log/Log.hpp"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

// Enough for any sensible graph; a loop of zero-length clip-end transitions stops here.
constexpr int kMaxTransitionsPerUpdate = 32;
// Clip ends are compared with this slack, so 15 frames of 1/60 s finish a 0.25 s clip.
constexpr double kTimeSlack = 1e-9;

// Written as from + (to - from) * t so that it serves both floats and vectors.
template <typename V>
V Lerp(const V& from, const V& to, float t) {
  return from + (to - from) * t;
}

}  // namespace

Animator::~Animator() { Unregister(); }

void Animator::ReadFields(const nlohmann::json& fields) {
  const JsonReader r(fields);
  r.KnownMembers({"controller"});
  r.Read("controller", controllerName_);
}

void Animator::Awake() {
  manager_ = &runtime().animators();
  manager_->Add(*this);
  // A controller set from code before waking wins over the authored name.
  if (!controller_ && !controllerName_.empty()) SetController(manager_->LoadController(controllerName_));
}

void Animator::OnDestroy() { Unregister(); }

// Reached from both OnDestroy and the destructor; clearing manager_ makes the second call do
// nothing.
void Animator::Unregister() {
  if (manager_ != nullptr) manager_->Remove(*this);
  manager_ = nullptr;
}

// Null is accepted and leaves the animator idle, with the last controller name kept. The flags are
// sized to the controller's triggers and the behaviour lists to its states, which is what makes
// their indexes valid elsewhere.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  if (controller_) controllerName_ = controller_->Name();
  triggers_.assign(controller_ ? controller_->Triggers().size() : 0, false);
  behaviours_.clear();
  behaviours_.resize(controller_ ? controller_->States().size() : 0);
  entered_.clear();
  // -1 means not started: the next Advance enters the start state.
  state_ = -1;
  stateTime_ = 0.0;
}

// Gives -1 for an unknown name or when there is no controller. A null `what` makes the lookup
// silent, as GetBool needs.
int32_t Animator::TriggerIndex(std::string_view name, const char* what) const {
  const int32_t index = controller_ ? controller_->FindTrigger(name) : -1;
  if (index < 0 && what != nullptr)
    logging::Warning("{}: {} of unknown trigger '{}' ignored", IsAttached() ? Describe() : TypeName(), what, name);
  return index;
}

int32_t Animator::TriggerIndex(int32_t hash, const char* what) const {
  const int32_t index = controller_ ? controller_->FindTrigger(hash) : -1;
  if (index < 0 && what != nullptr)
    logging::Warning("{}: {} of unknown trigger hash {} ignored", IsAttached() ? Describe() : TypeName(), what, hash);
  return index;
}

void Animator::SetTrigger(std::string_view name) {
  if (int32_t i = TriggerIndex(name, "SetTrigger"); i >= 0) triggers_[static_cast<std::size_t>(i)] = true;
}
void Animator::SetTrigger(int32_t hash) {
  if (int32_t i = TriggerIndex(hash, "SetTrigger"); i >= 0) triggers_[static_cast<std::size_t>(i)] = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int32_t i = TriggerIndex(name, "ResetTrigger"); i >= 0) triggers_[static_cast<std::size_t>(i)] = false;
}
void Animator::ResetTrigger(int32_t hash) {
  if (int32_t i = TriggerIndex(hash, "ResetTrigger"); i >= 0) triggers_[static_cast<std::size_t>(i)] = false;
}
bool Animator::GetBool(std::string_view name) const {
  const int32_t i = TriggerIndex(name, nullptr);
  return i >= 0 && triggers_[static_cast<std::size_t>(i)];
}
bool Animator::GetBool(int32_t hash) const {
  const int32_t i = TriggerIndex(hash, nullptr);
  return i >= 0 && triggers_[static_cast<std::size_t>(i)];
}

std::string_view Animator::CurrentStateName() const {
  if (!controller_ || state_ < 0) return {};
  return controller_->States()[static_cast<std::size_t>(state_)].name;
}

// The returned reference survives later additions, since the list owns behaviours through
// pointers, but not SetController, which destroys them.
StateMachineBehaviour& Animator::AddBehaviour(std::string_view state,
                                              std::unique_ptr<StateMachineBehaviour> behaviour) {
  if (!controller_) throw std::logic_error("Animator::AddBehaviour needs a controller");
  if (!behaviour) throw std::invalid_argument("Animator::AddBehaviour needs a behaviour");
  const int32_t index = controller_->FindState(state);
  if (index < 0)
    throw std::invalid_argument("Animator controller '" + controller_->Name() + "' has no state '" +
                                std::string(state) + "'");
  auto& list = behaviours_[static_cast<std::size_t>(index)];
  list.push_back(std::move(behaviour));
  return *list.back();
}

void Animator::Enter(int32_t state) {
  state_ = state;
  entered_.push_back(state);
}

// Takes at most one transition, the first in the controller's list that applies, so list order is
// priority. True tells Advance to look again.
bool Animator::TakeTransition() {
  const auto& states = controller_->States();
  for (const AnimatorTransition& t : controller_->Transitions()) {
    if (t.from != AnimatorTransition::kAnyState && t.from != state_) continue;
    if (t.trigger == AnimatorTransition::kAtClipEnd) {
      const double length = states[static_cast<std::size_t>(state_)].clip.length;
      if (stateTime_ + kTimeSlack < length) continue;
      // Time past the end carries over: 0.30 s into a 0.25 s clip starts the next state at 0.05 s.
      // The floor at 0 absorbs the slack, which can let a clip end slightly early.
      stateTime_ = std::max(0.0, stateTime_ - length);
      Enter(t.to);
      return true;
    }
    const auto trigger = static_cast<std::size_t>(t.trigger);
    if (!triggers_[trigger]) continue;
    // Cleared before the re-entry test, so the trigger is spent even when the state stays as it
    // is.
    triggers_[trigger] = false;
    if (t.from == AnimatorTransition::kAnyState && t.to == state_) return true;  // consumed, no re-entry
    stateTime_ = 0.0;
    Enter(t.to);
    return true;
  }
  return false;
}

void Animator::Advance(double realDelta) {
  if (!controller_) return;
  if (state_ < 0) {
    // The base pose must be read before ApplyPose first writes to the transform. After
    // SetController this branch runs again and reads it anew.
    baseScale_ = transform().LocalScale();
    basePosition_ = transform().LocalPosition();
    stateTime_ = 0.0;
    Enter(controller_->StartState());
  } else {
    stateTime_ += realDelta;
  }
  // The cap is needed because clip ends with zero length could chain for ever within one update.
  for (int i = 0; i < kMaxTransitionsPerUpdate && TakeTransition(); ++i) {
  }
  ApplyPose();
  Deliver();
}

void Animator::ApplyPose() {
  const AnimatorClip& clip = controller_->States()[static_cast<std::size_t>(state_)].clip;
  // Progress is held at 1 after the end, so the last pose stays. A clip of length 0 goes straight
  // to its end values, which also avoids dividing by zero.
  const float t = clip.length > 0.0 ? static_cast<float>(std::min(1.0, stateTime_ / clip.length)) : 1.0f;
  if (clip.alpha) {
    // For example, 0.125 s into a 0.5 s clip t is 0.25, so alpha from 0 to 1 reads 0.25.
    alpha_ = Lerp(clip.alpha->from, clip.alpha->to, t);
    if (auto* target = gameObject().GetComponent<IAlphaTarget>()) target->SetAlpha(alpha_);
  }
  if (clip.scale) {
    scale_ = Lerp(clip.scale->from, clip.scale->to, t);
    // Built from the base scale, not the current one, or the factor would compound at every
    // update.
    transform().SetLocalScale(baseScale_ * scale_);
  }
  if (clip.offset) {
    offset_ = Lerp(clip.offset->from, clip.offset->to, t);
    transform().SetLocalPosition(basePosition_ + offset_);
  }
}

void Animator::Deliver() {
  if (entered_.empty()) return;
  // Swapped out: a behaviour may replace the controller or cause entries of its own later.
  std::vector<int32_t> entered;
  entered.swap(entered_);
  // This copy keeps the old controller, and the `state` reference into it, alive if a behaviour
  // replaces it.
  const auto controller = controller_;
  for (int32_t index : entered) {
    const AnimatorState& state = controller->States()[static_cast<std::size_t>(index)];
    const AnimatorStateInfo info{state.name, state.nameHash, state.clip.length};
    // Once the controller has changed, the remaining indexes belong to the old one and must not be
    // used on behaviours_.
    if (controller_ != controller) break;
    auto& list = behaviours_[static_cast<std::size_t>(index)];
    // Indexed: a behaviour may attach more behaviours to this state.
    for (std::size_t i = 0; i < list.size(); ++i) {
      // The raw pointer stays valid if the list grows during the call, because only the owning
      // pointers move.
      StateMachineBehaviour* behaviour = list[i].get();
      InvokeGuarded(
          "OnStateEnter", [this, &info] { return Describe() + " entering '" + std::string(info.name) + "'"; },
          [this, behaviour, &info] { behaviour->OnStateEnter(*this, info); });
      // Replacing the controller clears behaviours_, so `list` may not be read again, not even for
      // its size.
      if (controller_ != controller) break;
    }
  }
  entered.clear();
  if (entered_.empty()) entered_.swap(entered);  // keep the capacity
}

}  // namespace engine
