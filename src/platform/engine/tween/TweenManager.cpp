/*
 * Creates tweens and moves them forward once per phase. Each factory wraps its target and end
 * value in a start closure, which Add stores in a shared state. On the first update that closure
 * reads the current value and returns a second closure, which applies eased progress from then on.
 * Ending a tween only sets its finished flag; the entry stays in the list until RunPhase sweeps it
 * out, so every other reader of the list has to skip finished entries.
 */
#include "platform/engine/tween/TweenManager.hpp"

#include "platform/engine/CallbackGuard.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

constexpr double kTimeSlack = 1e-9;

// NaN and infinity fail the isfinite test. Zero passes, and Advance handles it without dividing.
void CheckDuration(double duration) {
  if (!std::isfinite(duration) || duration < 0.0)
    throw std::invalid_argument("A tween's duration must be a finite number of seconds >= 0, got " +
                                std::to_string(duration));
}

// Casts across from the interface to the Object side of the same instance, because Add needs an
// Object for its life and for matching in KillTweensOf.
template <typename Interface>
const Object& AsObject(const Interface& target, const char* what) {
  const auto* object = dynamic_cast<const Object*>(&target);
  if (object == nullptr)
    throw std::invalid_argument(std::string("A tween's ") + what + " target must be a scene object or component");
  return *object;
}

// t is not clamped, so overshooting curves pass the end: from 2 to 10 at t = 1.1 gives 10.8.
template <typename V>
V Lerp(const V& from, const V& to, float t) {
  return from + (to - from) * t;
}

}  // namespace

Tween TweenManager::Add(const Object* target, double duration, std::function<std::function<void(float)>()> start) {
  // Checked before anything is stored, so a bad duration leaves the list unchanged.
  CheckDuration(duration);
  auto core = std::make_shared<detail::TweenCore>();
  core->target = target;
  // Value tweens have no target and so no life to check, unless SetLink supplies one.
  if (target != nullptr) {
    core->life = target->LifeWatch();
    core->linked = true;
  }
  core->duration = duration;
  core->start = std::move(start);
  // This may run inside RunPhase and reallocate the vector, so the loop there must not hold
  // iterators or references into it.
  tweens_.push_back(core);
  return Tween(core);
}

Tween TweenManager::Move(GameObject& target, const glm::vec3& to, double duration) {
  // The closures outlive this call and hold a bare pointer, so they depend on the life that Add
  // links, which is checked before they are called.
  GameObject* object = &target;
  return Add(object, duration, [object, to]() -> std::function<void(float)> {
    const glm::vec3 from = object->transform().Position();
    return [object, from, to](float t) { object->transform().SetPosition(Lerp(from, to, t)); };
  });
}

Tween TweenManager::LocalMove(GameObject& target, const glm::vec3& to, double duration) {
  GameObject* object = &target;
  return Add(object, duration, [object, to]() -> std::function<void(float)> {
    const glm::vec3 from = object->transform().LocalPosition();
    return [object, from, to](float t) { object->transform().SetLocalPosition(Lerp(from, to, t)); };
  });
}

Tween TweenManager::Scale(GameObject& target, const glm::vec3& to, double duration) {
  GameObject* object = &target;
  return Add(object, duration, [object, to]() -> std::function<void(float)> {
    const glm::vec3 from = object->transform().LocalScale();
    return [object, from, to](float t) { object->transform().SetLocalScale(Lerp(from, to, t)); };
  });
}

Tween TweenManager::Scale(GameObject& target, float to, double duration) {
  // Fills all three axes, so 2 means (2, 2, 2) even when the starting scale is uneven.
  return Scale(target, glm::vec3(to), duration);
}

Tween TweenManager::Fade(IAlphaTarget& target, float to, double duration) {
  IAlphaTarget* alpha = &target;
  // One instance is passed in two roles: the Object for life and matching, the interface pointer
  // for reading and writing the value.
  return Add(&AsObject(target, "fade"), duration, [alpha, to]() -> std::function<void(float)> {
    const float from = alpha->Alpha();
    return [alpha, from, to](float t) { alpha->SetAlpha(Lerp(from, to, t)); };
  });
}

Tween TweenManager::Color(IColorTarget& target, const glm::vec4& to, double duration) {
  IColorTarget* color = &target;
  return Add(&AsObject(target, "colour"), duration, [color, to]() -> std::function<void(float)> {
    const glm::vec4 from = color->Color();
    return [color, from, to](float t) { color->SetColor(Lerp(from, to, t)); };
  });
}

Tween TweenManager::AnchoredPosition(IAnchoredPositionTarget& target, const glm::vec2& to, double duration) {
  IAnchoredPositionTarget* rect = &target;
  return Add(&AsObject(target, "anchored position"), duration, [rect, to]() -> std::function<void(float)> {
    const glm::vec2 from = rect->AnchoredPosition();
    return [rect, from, to](float t) { rect->SetAnchoredPosition(Lerp(from, to, t)); };
  });
}

Tween TweenManager::AnchorMax(IAnchorMaxTarget& target, const glm::vec2& to, double duration) {
  IAnchorMaxTarget* rect = &target;
  return Add(&AsObject(target, "anchor"), duration, [rect, to]() -> std::function<void(float)> {
    const glm::vec2 from = rect->AnchorMax();
    return [rect, from, to](float t) { rect->SetAnchorMax(Lerp(from, to, t)); };
  });
}

Tween TweenManager::Value(float from, float to, double duration, std::function<void(float)> onUpdate) {
  if (!onUpdate) throw std::invalid_argument("A value tween needs an update callback");
  // Shared so that the start closure and the apply closure use one callable, and state kept inside
  // it carries over between updates.
  auto callback = std::make_shared<std::function<void(float)>>(std::move(onUpdate));
  return Add(nullptr, duration, [callback, from, to]() -> std::function<void(float)> {
    return [callback, from, to](float t) { (*callback)(Lerp(from, to, t)); };
  });
}

int32_t TweenManager::KillTweensOf(const Object& target, bool complete) {
  // Collected first: a completion callback may start or kill tweens.
  std::vector<std::shared_ptr<detail::TweenCore>> matching;
  // Compares addresses, so a fade made on a component is not matched by passing its game object.
  for (const auto& core : tweens_)
    if (!core->finished && core->target == &target) matching.push_back(core);
  for (const auto& core : matching) detail::FinishTween(*core, complete);
  // Counts the tweens running when the list was collected. If the first one's completion callback
  // kills the second, FinishTween skips the second but it is still counted.
  return static_cast<int32_t>(matching.size());
}

int32_t TweenManager::KillAll(bool complete) {
  // Tweens started by completion callbacks are not in this snapshot and keep running.
  std::vector<std::shared_ptr<detail::TweenCore>> running;
  for (const auto& core : tweens_)
    if (!core->finished) running.push_back(core);
  for (const auto& core : running) detail::FinishTween(*core, complete);
  return static_cast<int32_t>(running.size());
}

std::size_t TweenManager::ActiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& core) { return !core->finished; }));
}

void TweenManager::Advance(detail::TweenCore& core, double realDelta, double gameDelta) {
  // Must come before the closures run, since they dereference the target.
  if (core.linked && core.life.expired()) {
    core.finished = true;  // the target is gone: stop without completing
    return;
  }
  const bool ok = InvokeGuarded("Tween update", [&] {
    if (!core.started) {
      core.started = true;
      core.apply = core.start();
    }
    // The first update already adds its frame's delta, so a tween moves in the same update that
    // reads its start value.
    core.elapsed += core.realTime ? realDelta : gameDelta;
    // Frame deltas summed in floating point fall a hair short (ten 0.1 s frames), so the end
    // counts as reached within a nanosecond.
    if (core.elapsed + kTimeSlack >= core.duration) core.elapsed = core.duration;
    // At 0.5 s of 2 s progress is 0.25, so a linear tween from 0 to 8 stands at 2. A zero duration
    // goes straight to 1.
    const float progress = core.duration > 0.0 ? static_cast<float>(core.elapsed / core.duration) : 1.0f;
    core.apply(EaseValue(core.ease, progress));
  });
  // A failed update ends the tween before its completion callback can run.
  if (!ok) {
    core.finished = true;
    return;
  }
  if (core.elapsed >= core.duration) {
    // Set before the callback, which therefore sees the tween as inactive and cannot complete it
    // again through Kill(true).
    core.finished = true;
    if (core.onComplete) {
      auto callback = std::move(core.onComplete);
      InvokeGuarded("Tween completion", callback);
    }
  }
}

void TweenManager::RunPhase(Runtime& runtime) {
  // A nested call would erase entries and shift the indices the outer loop is using.
  if (running_) return;
  running_ = true;
  const double realDelta = runtime.time().RealDeltaTime();
  const double gameDelta = runtime.time().DeltaTime();
  // Indexed up to the count at the start: tweens added meanwhile wait for the next frame.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<detail::TweenCore> core = tweens_[i];  // kept alive through its callbacks
    // A callback of an earlier tween in this loop may have killed this one.
    if (!core->finished) Advance(*core, realDelta, gameDelta);
  }
  // Swept only after the loop, so indices stay valid throughout; tweens added meanwhile are kept
  // unless already finished.
  std::erase_if(tweens_, [](const auto& core) { return core->finished; });
  running_ = false;
}

}  // namespace engine
