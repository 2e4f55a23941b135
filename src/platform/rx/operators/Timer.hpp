#pragma once
// Timer: delivers 0 once `seconds` have passed on the given clock, then completes.
//
//   Timer(2s):  ----0|        (each '-' one second)
//
// Runs on rx::MainThreadScheduler() (looked up when subscribed): the value arrives in the
// first frame at which its time has come, never inside Subscribe; a game-time timer stands
// still while the time scale is 0. Disposing before it fired cancels it. A negative (or NaN)
// delay counts as 0.

#include "platform/rx/Observable.hpp"
#include "platform/rx/Scheduler.hpp"

namespace rx {

inline Observable<int64_t> Timer(double seconds, TimeKind kind = TimeKind::Game) {
  return Create<int64_t>([seconds, kind](ObserverPtr<int64_t> observer) {
    return MainThreadScheduler().Schedule(kind, detail::ClampDelay(seconds), [observer = std::move(observer)] {
      observer->OnNext(0);
      observer->OnCompleted();
    });
  });
}

}  // namespace rx
