#pragma once
// Two small synchronisation components of the show/hide family, wired in scene data.
//
// SynchronizedActionScript.Invoke(initialize, finalize): calls initialize, fires OnInvoke,
// and keeps finalize for Finish().
// WaitAllExtentionScript.WaitAll(): fires evt with an init and a finish callback; a listener
// calls init when it begins a task and finish when that task ends. OnFinished fires each time
// the number of begun and unfinished tasks drops back to 0. The two callbacks check the script's
// liveness, so a task that ends after the script is gone changes nothing.

#include "platform/engine/Component.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace QX {

// An event with listeners added by code or by scene wiring, called in the order they were added.
template <typename... Args>
class SceneEvent {
 public:
  using Listener = std::function<void(Args...)>;
  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t ListenerCount() const { return listeners_.size(); }
  void Invoke(Args... args) const {
    auto listeners = listeners_;  // a listener may add listeners while the event runs
    for (const auto& listener : listeners) listener(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

// An event whose two arguments are the init and the finish callbacks of a task.
using InitAndFinishEvent = SceneEvent<std::function<void()>, std::function<void()>>;

class SynchronizedActionScript : public engine::Component {
 public:
  void Invoke(const std::function<void()>& initialize, std::function<void()> finalize) {
    if (initialize) initialize();
    OnInvoke.Invoke();
    finalizeAction = std::move(finalize);
  }
  void Finish() {
    if (finalizeAction) finalizeAction();
  }

  SceneEvent<> OnInvoke;

 private:
  std::function<void()> finalizeAction;
};

class WaitAllExtentionScript : public engine::Component {
 public:
  // A listener may keep the callbacks beyond this script's life; called then, they do nothing.
  void WaitAll() {
    std::weak_ptr<const void> alive = LifeWatch();
    evt.Invoke(
        [this, alive] {
          if (!alive.expired()) ++counter;
        },
        [this, alive] {
          if (alive.expired()) return;
          int32_t before = counter--;
          if (before == 1) OnFinished.Invoke();
        });
  }

  InitAndFinishEvent evt;
  SceneEvent<> OnFinished;
  int32_t Counter() const { return counter; }

 private:
  int32_t counter = 0;
};

}  // namespace QX
