#pragma once
// BehaviorSubject<T>: a subject with a current value. A new observer receives a copy of the
// current value at once, then every later value; every OnNext publishes, equal or not.
//
// If the value changes while a new observer receives it (that observer, or another one,
// publishes), the observer receives the newer value as well before it joins, so it ends on
// the current value. After a terminal event a late observer receives only that event.

#include "platform/rx/Subject.hpp"

#include <cstdint>

namespace rx {

template <typename T>
class BehaviorSubject : public Subject<T> {
 public:
  explicit BehaviorSubject(T initial) : value_(std::move(initial)) {}

  const T& Value() const { return value_; }

  void OnNext(const T& value) override {
    if (this->stopped_) return;
    value_ = value;
    ++version_;
    const T copy = value_;  // an observer may publish again while this round runs
    this->observers_.ForEach([&](IObserver<T>& o) { o.OnNext(copy); });
  }

  Subscription Subscribe(ObserverPtr<T> observer) override {
    if (!this->stopped_) {
      std::uint64_t seen = 0;
      do {
        seen = version_;
        const T copy = value_;
        observer->OnNext(copy);
      } while (seen != version_ && !this->stopped_);
    }
    return Subject<T>::Subscribe(std::move(observer));
  }

 private:
  T value_;
  std::uint64_t version_ = 0;
};

}  // namespace rx
