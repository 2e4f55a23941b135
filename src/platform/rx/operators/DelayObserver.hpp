#pragma once
// The observer behind Delay and DelayFrame: each event is handed to the main-thread
// scheduler and passed on when its action runs.
//
// Invariants:
// - Each pending event is one scheduled action that holds this observer, so the events
//   still arrive after the source completed and nothing else refers to the observer.
// - Events are due in the order they arrived (one clock, one fixed delay), so the pending
//   list stays in due order and a finished action removes its own entry.
// - Completion is delayed like a value, so it comes after every pending value; an error
//   cancels the pending events and passes at once.

#include "platform/rx/TimeKind.hpp"

#include <cstdint>
#include <deque>

namespace rx {
template <typename T>
class Observable;
}  // namespace rx

namespace rx::detail {

// When a delay is due: after `seconds` on a clock, or after a number of frames.
struct DelayTiming {
  bool inFrames = false;
  TimeKind kind = TimeKind::Game;
  double seconds = 0;
  int64_t frames = 0;
};

// Declared before Scheduler.hpp (and through it Observable.hpp, Delay.hpp and DelayFrame.hpp)
// is read, so that this header may also be the first one included.
template <typename T>
Observable<T> DelayBy(const Observable<T>& source, DelayTiming timing);

}  // namespace rx::detail

#include "platform/rx/Scheduler.hpp"

namespace rx::detail {

template <typename T>
class DelayObserver final : public OperatorObserver<T, T>, public std::enable_shared_from_this<DelayObserver<T>> {
 public:
  DelayObserver(ObserverPtr<T> downstream, IMainThreadScheduler& scheduler, DelayTiming timing)
      : OperatorObserver<T, T>(std::move(downstream)), scheduler_(scheduler), timing_(timing) {}

  void OnNext(const T& value) override {
    if (this->Stopped() || sourceDone_) return;
    Later([value](DelayObserver& self) { self.Emit(value); });
  }
  void OnCompleted() override {
    if (this->Stopped() || sourceDone_) return;
    sourceDone_ = true;
    Later([](DelayObserver& self) { self.ForwardCompleted(); });
  }
  void OnError(std::exception_ptr error) override {
    if (this->Stopped()) return;
    CancelPending();
    this->ForwardError(std::move(error));
  }
  void Dispose() override {
    CancelPending();
    OperatorObserver<T, T>::Dispose();
  }

 private:
  // The scheduled action holds this operator: it must deliver even when nothing else does
  // any more (the source completed, the subscriber dropped its handle).
  template <typename F>
  void Later(F deliver) {
    std::uint64_t id = nextId_++;
    auto action = [self = this->shared_from_this(), id, deliver = std::move(deliver)] {
      self->Forget(id);
      deliver(*self);
    };
    Subscription timer = timing_.inFrames
                             ? scheduler_.ScheduleFrames(timing_.frames, std::move(action))
                             : scheduler_.Schedule(timing_.kind, ClampDelay(timing_.seconds), std::move(action));
    pending_.emplace_back(id, std::move(timer));
  }
  void Forget(std::uint64_t id) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
      if (it->first == id) {
        pending_.erase(it);
        return;
      }
    }
  }
  void CancelPending() {
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& entry : pending) entry.second.Dispose();
  }

  IMainThreadScheduler& scheduler_;
  DelayTiming timing_;
  std::deque<std::pair<std::uint64_t, Subscription>> pending_;  // in due order
  std::uint64_t nextId_ = 0;
  bool sourceDone_ = false;
};

template <typename T>
Observable<T> DelayBy(const Observable<T>& source, DelayTiming timing) {
  return Create<T>([source, timing](ObserverPtr<T> observer) {
    return SubscribeOperator(source,
                             std::make_shared<DelayObserver<T>>(std::move(observer), MainThreadScheduler(), timing));
  });
}

}  // namespace rx::detail
