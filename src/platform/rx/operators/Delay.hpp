#pragma once
// Delay: passes each value `seconds` later on the given clock; completion comes the same
// time after the source completed, so pending values are delivered first. An error is
// passed on at once and drops the pending values.
//
//   source:     -1-2---|
//   Delay(2s):  ---1-2---|     (each '-' one second)
//
// Runs on rx::MainThreadScheduler() (looked up when subscribed). Nothing is ever delivered
// inside the call that scheduled it, and a game-time delay stands still while the time
// scale is 0. Each value is one scheduled action (the scheduler takes a std::function, so
// a delayed value costs an allocation). Disposing cancels what is pending.

#include "platform/rx/Observable.hpp"
#include "platform/rx/operators/DelayObserver.hpp"

namespace rx {

template <typename T>
Observable<T> Observable<T>::Delay(double seconds, TimeKind kind) const {
  detail::DelayTiming timing;
  timing.kind = kind;
  timing.seconds = seconds;
  return detail::DelayBy(*this, timing);
}

}  // namespace rx
