#pragma once
// ThrottleFirst: passes a value, then drops every value for `seconds` on the given clock.
//
//   source:            -1-2-3---4-5-|
//   ThrottleFirst(3s): -1-------4---|     (each '-' one second)
//
// The window opens at the value that was passed and closes once the clock has advanced
// `seconds` past it (the clock is read at each value, so nothing is scheduled). A game-time
// window does not close while the time scale is 0.

#include "platform/rx/Observable.hpp"
#include "platform/rx/Scheduler.hpp"

namespace rx {
namespace detail {

template <typename T>
class ThrottleFirstObserver final : public OperatorObserver<T, T> {
 public:
  ThrottleFirstObserver(ObserverPtr<T> downstream, IMainThreadScheduler& scheduler, double seconds, TimeKind kind)
      : OperatorObserver<T, T>(std::move(downstream)),
        scheduler_(scheduler),
        seconds_(ClampDelay(seconds)),
        kind_(kind) {}

  void OnNext(const T& value) override {
    if (this->Stopped()) return;
    double now = scheduler_.Now(kind_);
    if (windowRunning_ && now < closesAt_) return;
    windowRunning_ = true;  // before Emit: the observer may publish into the source again
    closesAt_ = now + seconds_;
    this->Emit(value);
  }

 private:
  IMainThreadScheduler& scheduler_;
  double seconds_;
  TimeKind kind_;
  bool windowRunning_ = false;  // values are dropped until closesAt_
  double closesAt_ = 0;
};

}  // namespace detail

template <typename T>
Observable<T> Observable<T>::ThrottleFirst(double seconds, TimeKind kind) const {
  return Create<T>([source = *this, seconds, kind](ObserverPtr<T> observer) {
    return detail::SubscribeOperator(source, std::make_shared<detail::ThrottleFirstObserver<T>>(
                                                 std::move(observer), MainThreadScheduler(), seconds, kind));
  });
}

}  // namespace rx
