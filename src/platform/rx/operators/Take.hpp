#pragma once
// Take: the first `count` values, then completion.
//
//   source:    -1-2-3-4-|
//   Take(2):   -1-2|
//   Take(0):   |            (the source is not subscribed)
//
// Take may complete inside its own Subscribe call; the source subscription is then released
// as soon as it arrives. A value published by an observer while Take delivers its last
// value is not passed on.

#include "platform/rx/Observable.hpp"

namespace rx {
namespace detail {

template <typename T>
class TakeObserver final : public OperatorObserver<T, T> {
 public:
  TakeObserver(ObserverPtr<T> downstream, std::size_t count)
      : OperatorObserver<T, T>(std::move(downstream)), remaining_(count) {}

  void OnNext(const T& value) override {
    if (this->Stopped() || remaining_ == 0) return;
    --remaining_;  // before Emit: the observer may publish into the source again
    this->Emit(value);
    if (remaining_ == 0) this->ForwardCompleted();
  }

 private:
  std::size_t remaining_;
};

}  // namespace detail

template <typename T>
Observable<T> Observable<T>::Take(std::size_t count) const {
  if (count == 0) {
    return Create<T>([](ObserverPtr<T> observer) {
      observer->OnCompleted();
      return Subscription();
    });
  }
  return Create<T>([source = *this, count](ObserverPtr<T> observer) {
    return detail::SubscribeOperator(source, std::make_shared<detail::TakeObserver<T>>(std::move(observer), count));
  });
}

}  // namespace rx
