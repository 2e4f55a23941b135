#pragma once
// Throttle: passes a value only once `seconds` went by on the given clock without a newer
// one (the latest value of a burst, once the burst is over).
//
//   source:        -1-2-3-------4---|
//   Throttle(2s):  ---------3-------4|     (each '-' one second)
//
// On completion a value still waiting is passed on at once, then the completion; an error
// drops it. Runs on rx::MainThreadScheduler() (looked up when subscribed); nothing is
// delivered inside the call that scheduled it.

#include "platform/rx/Observable.hpp"
#include "platform/rx/Scheduler.hpp"

namespace rx {
namespace detail {

template <typename T>
class ThrottleObserver final : public OperatorObserver<T, T>, public std::enable_shared_from_this<ThrottleObserver<T>> {
 public:
  ThrottleObserver(ObserverPtr<T> downstream, IMainThreadScheduler& scheduler, double seconds, TimeKind kind)
      : OperatorObserver<T, T>(std::move(downstream)),
        scheduler_(scheduler),
        seconds_(ClampDelay(seconds)),
        kind_(kind) {}

  void OnNext(const T& value) override {
    if (this->Stopped()) return;
    latest_ = value;
    std::uint64_t id = ++lastId_;
    // Replacing the timer cancels the one of the previous value.
    timer_.Set(scheduler_.Schedule(kind_, seconds_, [self = this->shared_from_this(), id] { self->Fire(id); }));
  }
  void OnCompleted() override {
    if (this->Stopped()) return;
    timer_.Dispose();
    if (latest_) {
      T last = std::move(*latest_);
      latest_.reset();
      this->Emit(last);
    }
    this->ForwardCompleted();
  }
  void OnError(std::exception_ptr error) override {
    if (this->Stopped()) return;
    timer_.Dispose();
    latest_.reset();
    this->ForwardError(std::move(error));
  }
  void Dispose() override {
    timer_.Dispose();
    OperatorObserver<T, T>::Dispose();
  }

 private:
  void Fire(std::uint64_t id) {
    if (id != lastId_ || !latest_) return;
    T value = std::move(*latest_);
    latest_.reset();
    this->Emit(value);
  }

  IMainThreadScheduler& scheduler_;
  double seconds_;
  TimeKind kind_;
  std::optional<T> latest_;
  std::uint64_t lastId_ = 0;
  SerialDisposable timer_;
};

}  // namespace detail

template <typename T>
Observable<T> Observable<T>::Throttle(double seconds, TimeKind kind) const {
  return Create<T>([source = *this, seconds, kind](ObserverPtr<T> observer) {
    return detail::SubscribeOperator(source, std::make_shared<detail::ThrottleObserver<T>>(
                                                 std::move(observer), MainThreadScheduler(), seconds, kind));
  });
}

}  // namespace rx
