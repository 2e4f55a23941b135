#pragma once
// Tween: a handle on one running tween of the TweenManager.
//
// A handle never keeps its tween alive: once the tween completes or is killed, every call on
// the handle does nothing and IsActive() reads false. Setters return the handle, so a tween is
// configured where it is made:
//
//   runtime.tweens().Fade(group, 0.0f, 0.3).SetEase(Ease::InOutSine).SetUpdate(true).OnComplete([] { ... });
//
// Setters take effect from the next update; the start value is read at the first update, so
// a value set in the same frame after the tween was made is where it starts from.

#include "platform/engine/tween/Ease.hpp"

#include <functional>
#include <memory>

namespace engine {

class Object;

namespace detail {

// One tween's state, owned by the manager until the tween finishes.
struct TweenCore {
  const Object* target = nullptr;  // what KillTweensOf matches; null for value tweens
  std::weak_ptr<const void> life;  // the target's life (or a link set by SetLink)
  bool linked = false;             // whether `life` is checked
  double duration = 0.0;
  double elapsed = 0.0;
  Ease ease = Ease::OutQuad;
  bool realTime = false;
  bool started = false;
  bool finished = false;  // completed or killed
  // Reads the start value at the first update and returns what applies eased progress.
  std::function<std::function<void(float)>()> start;
  std::function<void(float)> apply;
  std::function<void()> onComplete;
};

// Applies the end value and runs the completion callback (through the callback boundary),
// unless the target is gone, in which case the tween only stops.
void FinishTween(TweenCore& core, bool complete);

}  // namespace detail

class Tween {
 public:
  Tween() = default;

  // Not yet completed nor killed.
  bool IsActive() const;
  Tween& SetEase(Ease ease);
  // true: real time (runs at time scale 0); false (the default): game time.
  Tween& SetUpdate(bool realTime);
  // Replaces the completion callback; it runs once, when the tween reaches its end (or on
  // Kill(true)), never when it is killed otherwise or its target is gone.
  Tween& OnComplete(std::function<void()> callback);
  // Also kills the tween, without completing, once `life` expires (for value tweens whose
  // callback touches an object).
  Tween& SetLink(std::weak_ptr<const void> life);
  // Stops the tween; with `complete`, jumps to the end value and runs the completion callback.
  void Kill(bool complete = false);

  double Duration() const;
  double Elapsed() const;

 private:
  friend class TweenManager;
  explicit Tween(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
  std::shared_ptr<detail::TweenCore> Live() const;

  std::weak_ptr<detail::TweenCore> core_;
};

}  // namespace engine
