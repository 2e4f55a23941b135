#pragma once
// Real-time stream operators: they measure time on the main-thread clock that ignores the time
// scale, so they keep running while the game is paused (menus, popups), and deliver during the
// frame loop at the first frame at which the time has elapsed.

#include "platform/rx/Rx.hpp"

#include <chrono>

namespace Common::Reactive {

using TimeSpan = std::chrono::duration<double>;

struct ObservableExtensions {
  // Each value reaches the subscriber `timeSpan` of real time after the source emitted it.
  template <typename T>
  static rx::Observable<T> DelayUnscaled(const rx::Observable<T>& observable, TimeSpan timeSpan) {
    return observable.Delay(timeSpan.count(), rx::TimeKind::Real);
  }

  // A value passes once `timeSpan` of real time has gone by without a newer one; a pending
  // value passes at once when the source completes.
  template <typename T>
  static rx::Observable<T> ThrottleUnscaled(const rx::Observable<T>& observable, TimeSpan timeSpan) {
    return observable.Throttle(timeSpan.count(), rx::TimeKind::Real);
  }

  // A value passes and opens a window of `timeSpan` of real time during which further values
  // are dropped.
  template <typename T>
  static rx::Observable<T> ThrottleFirstUnscaled(const rx::Observable<T>& observable, TimeSpan timeSpan) {
    return observable.ThrottleFirst(timeSpan.count(), rx::TimeKind::Real);
  }
};

}  // namespace Common::Reactive
