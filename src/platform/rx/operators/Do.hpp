#pragma once
// Do: runs a side effect for each event, then passes the event on unchanged.
//
//   source:       -1-2-|
//   Do(log):      -1-2-|     (log saw 1, 2)
//
// A side effect that throws ends the stream with that error (for OnError: with the new
// error instead of the one it was handling).

#include "platform/rx/Observable.hpp"

namespace rx {
namespace detail {

template <typename T, typename N, typename E, typename C>
class DoObserver final : public OperatorObserver<T, T> {
 public:
  DoObserver(ObserverPtr<T> downstream, const N& onNext, const E& onError, const C& onCompleted)
      : OperatorObserver<T, T>(std::move(downstream)), onNext_(onNext), onError_(onError), onCompleted_(onCompleted) {}

  void OnNext(const T& value) override {
    if (this->Stopped()) return;
    if (this->Guarded([&] { onNext_(value); })) this->Emit(value);
  }
  void OnError(std::exception_ptr error) override {
    if (this->Stopped()) return;
    // An error thrown by the side effect replaces the one it was given.
    if (this->Guarded([&] { onError_(error); })) this->ForwardError(std::move(error));
  }
  void OnCompleted() override {
    if (this->Stopped()) return;
    if (this->Guarded([&] { onCompleted_(); })) this->ForwardCompleted();
  }

 private:
  N onNext_;
  E onError_;
  C onCompleted_;
};

struct IgnoreError {
  void operator()(const std::exception_ptr&) const {}
};

}  // namespace detail

template <typename T>
template <typename N, typename E, typename C>
Observable<T> Observable<T>::Do(N onNext, E onError, C onCompleted) const {
  return Create<T>([source = *this, onNext = std::move(onNext), onError = std::move(onError),
                    onCompleted = std::move(onCompleted)](ObserverPtr<T> observer) {
    return detail::SubscribeOperator(
        source, std::make_shared<detail::DoObserver<T, N, E, C>>(std::move(observer), onNext, onError, onCompleted));
  });
}

template <typename T>
template <typename N>
Observable<T> Observable<T>::Do(N onNext) const {
  return Do(std::move(onNext), detail::IgnoreError{}, IgnoreCompleted{});
}

}  // namespace rx
