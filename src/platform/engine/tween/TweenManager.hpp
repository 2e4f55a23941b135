#pragma once
// TweenManager: runs every tween of a runtime at the FrameHook::Tweens phase (after the
// animators). The runtime owns one (Runtime::tweens()).
//
// - A tween advances by the frame's game delta (stands still at time scale 0) or, after
//   SetUpdate(true), by the real delta. Progress is elapsed / duration, eased, and the value is
//   lerped from the start value (read at the first update) to the end value.
// - At the end it lands exactly on the end value, then its completion callback runs once,
//   through the callback boundary. A duration of 0 ends at the first update.
// - Targets are held as handles: a tween whose target is destroyed stops without completing
//   (checked at every update and on Kill(true)).
// - Tweens made during the phase (from a completion callback, say) first update in the next
//   frame. An exception from a tween's value callback is logged and kills that tween.
// - Interface targets (IAlphaTarget, ...) must be scene objects or components
//   (std::invalid_argument otherwise); durations must be finite and >= 0.

#include "platform/engine/FramePhase.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/engine/tween/TweenTargets.hpp"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class GameObject;
class Object;

class TweenManager final : public IFramePhase {
 public:
  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The object's world position / local position / local scale.
  Tween Move(GameObject& target, const glm::vec3& to, double duration);
  Tween LocalMove(GameObject& target, const glm::vec3& to, double duration);
  Tween Scale(GameObject& target, const glm::vec3& to, double duration);
  Tween Scale(GameObject& target, float to, double duration);
  Tween Fade(IAlphaTarget& target, float to, double duration);
  Tween Color(IColorTarget& target, const glm::vec4& to, double duration);
  Tween AnchoredPosition(IAnchoredPositionTarget& target, const glm::vec2& to, double duration);
  Tween AnchorMax(IAnchorMaxTarget& target, const glm::vec2& to, double duration);
  // A float from `from` to `to`, handed to `onUpdate` at every update.
  Tween Value(float from, float to, double duration, std::function<void(float)> onUpdate);

  // Kills every tween of `target` (the object or component given when it was made); returns
  // how many were running.
  int32_t KillTweensOf(const Object& target, bool complete = false);
  int32_t KillAll(bool complete = false);
  // Tweens not yet completed nor killed.
  std::size_t ActiveCount() const;

  void RunPhase(Runtime& runtime) override;

 private:
  Tween Add(const Object* target, double duration, std::function<std::function<void(float)>()> start);
  void Advance(detail::TweenCore& core, double realDelta, double gameDelta);

  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  bool running_ = false;
};

}  // namespace engine
