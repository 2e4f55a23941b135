#pragma once
// EveryUpdate / EveryFixedUpdate: the frame count, once per frame in the update phase / once
// per fixed step, from rx::MainThreadScheduler() (looked up when subscribed). They never
// complete.
//
//   frames:         |f1   |f2   |f3   |
//   EveryUpdate():  -1-----2-----3-----
//
// Frames run whatever the time scale; fixed steps run on game time, so none come while
// the time scale is 0.

#include "platform/rx/Observable.hpp"
#include "platform/rx/Scheduler.hpp"

namespace rx {

inline Observable<int64_t> EveryUpdate() {
  return Create<int64_t>(
      [](ObserverPtr<int64_t> observer) { return MainThreadScheduler().UpdateTicks().Subscribe(std::move(observer)); });
}

inline Observable<int64_t> EveryFixedUpdate() {
  return Create<int64_t>([](ObserverPtr<int64_t> observer) {
    return MainThreadScheduler().FixedUpdateTicks().Subscribe(std::move(observer));
  });
}

}  // namespace rx
