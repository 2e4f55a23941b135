/*
 * Ends tweens and gives handles their access to them. A handle locks a weak reference, so its
 * calls fall through once the manager has dropped the state, and setters and Kill also skip a
 * state already marked finished. FinishTween serves kills; a tween that runs to its end is
 * finished by TweenManager::Advance.
 */
#include "platform/engine/tween/Tween.hpp"

#include "platform/engine/CallbackGuard.hpp"

namespace engine {
namespace detail {

void FinishTween(TweenCore& core, bool complete) {
  if (core.finished) return;
  // Set before any callback runs, so a Kill made inside one returns at once.
  core.finished = true;
  if (!complete || (core.linked && core.life.expired())) return;
  InvokeGuarded("Tween update", [&core] {
    // A tween completed before its first update has no apply yet; start() supplies it.
    if (!core.started) {
      core.started = true;
      core.apply = core.start();
    }
    core.elapsed = core.duration;
    if (core.apply) core.apply(1.0f);
  });
  if (core.onComplete) {
    // Moved out first: the callback may start tweens or drop the last reference to this one.
    auto callback = std::move(core.onComplete);
    InvokeGuarded("Tween completion", callback);
  }
}

}  // namespace detail

std::shared_ptr<detail::TweenCore> Tween::Live() const {
  auto core = core_.lock();
  return core && !core->finished ? core : nullptr;
}

bool Tween::IsActive() const { return Live() != nullptr; }

Tween& Tween::SetEase(Ease ease) {
  if (auto core = Live()) core->ease = ease;
  return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
  if (auto core = Live()) core->realTime = realTime;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto core = Live()) core->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::SetLink(std::weak_ptr<const void> life) {
  if (auto core = Live()) {
    core->life = std::move(life);
    core->linked = true;
  }
  return *this;
}

void Tween::Kill(bool complete) {
  if (auto core = Live()) detail::FinishTween(*core, complete);
}

double Tween::Duration() const {
  // Uses lock() instead of Live(), so a finished tween can still be read while its state exists.
  auto core = core_.lock();
  return core ? core->duration : 0.0;
}

double Tween::Elapsed() const {
  auto core = core_.lock();
  return core ? core->elapsed : 0.0;
}

}  // namespace engine
