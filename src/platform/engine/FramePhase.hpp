#pragma once
// Hook points of the frame loop for the subsystems that plug into it (physics, animators,
// tweens, rendering). A subsystem implements IFramePhase and registers itself with
// Runtime::AddFramePhase; the loop calls every phase of a hook point in registration order:
//
//   FixedStep  once per fixed step, after the FixedUpdate callbacks and EveryFixedUpdate ticks
//              (the physics step and its contact events); Time::InFixedStep() is true
//   Animators  after the Update pass, ticks and timers
//   Tweens     after the animators
//   Render     after LateUpdate (nothing is registered here in headless runs)
//
// Each call goes through the callback boundary.

#include <cstdint>

namespace engine {

class Runtime;

enum class FrameHook : int32_t { FixedStep = 0, Animators = 1, Tweens = 2, Render = 3 };

class IFramePhase {
 public:
  virtual ~IFramePhase() = default;
  virtual void RunPhase(Runtime& runtime) = 0;
};

}  // namespace engine
