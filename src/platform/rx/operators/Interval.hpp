#pragma once
// Interval: delivers 0, 1, 2, ... every `seconds` on the given clock; never completes.
//
//   Interval(1s):  -0-1-2-3-...   (each '-' one second)
//
// Tick n is due at start + (n + 1) * seconds, so frame lengths do not make it drift; at
// most one tick is delivered per firing, a late one as soon as possible. The next tick is
// scheduled before the current one is delivered, so an observer that throws does not stop
// the interval. A game-time interval stands still while the time scale is 0. The period
// must be a positive number of seconds.

#include "platform/rx/Observable.hpp"
#include "platform/rx/Scheduler.hpp"

#include <cmath>

namespace rx {
namespace detail {

class IntervalRun final : public IDisposable, public std::enable_shared_from_this<IntervalRun> {
 public:
  IntervalRun(ObserverPtr<int64_t> observer, IMainThreadScheduler& scheduler, double period, TimeKind kind)
      : observer_(std::move(observer)),
        scheduler_(scheduler),
        period_(period),
        kind_(kind),
        start_(scheduler.Now(kind)) {}

  void ScheduleNext() {
    if (disposed_) return;
    double due = start_ + period_ * static_cast<double>(count_ + 1);
    double delay = due - scheduler_.Now(kind_);
    timer_.Set(scheduler_.Schedule(kind_, ClampDelay(delay), [self = shared_from_this()] { self->Tick(); }));
  }

  void Dispose() override {
    disposed_ = true;
    timer_.Dispose();
  }

 private:
  void Tick() {
    if (disposed_) return;
    int64_t value = count_++;
    ScheduleNext();
    observer_->OnNext(value);
  }

  ObserverPtr<int64_t> observer_;
  IMainThreadScheduler& scheduler_;
  double period_;
  TimeKind kind_;
  double start_;
  int64_t count_ = 0;
  SerialDisposable timer_;
  bool disposed_ = false;
};

}  // namespace detail

inline Observable<int64_t> Interval(double seconds, TimeKind kind = TimeKind::Game) {
  if (!(seconds > 0) || !std::isfinite(seconds))
    throw std::invalid_argument("Interval needs a positive, finite period in seconds");
  return Create<int64_t>([seconds, kind](ObserverPtr<int64_t> observer) {
    auto run = std::make_shared<detail::IntervalRun>(std::move(observer), MainThreadScheduler(), seconds, kind);
    run->ScheduleNext();
    return detail::WeakHandle(run);
  });
}

}  // namespace rx
