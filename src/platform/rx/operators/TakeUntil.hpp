#pragma once
// TakeUntil: passes the source's values until `other` delivers a value, then completes.
//
//   source:           -1-2-3-4-|
//   other:            -----x---
//   TakeUntil(other): -1-2-|
//
// `other` is subscribed first; if it delivers at once the source is never subscribed.
// Completion of `other` without a value changes nothing; its error ends the stream.

#include "platform/rx/Observable.hpp"
#include "platform/rx/Sink.hpp"

namespace rx {
namespace detail {

struct UntilSourceKey {};
struct UntilOtherKey {};

template <typename T, typename U>
class TakeUntilSink final : public Sink<TakeUntilSink<T, U>, T> {
 public:
  using Sink<TakeUntilSink<T, U>, T>::Sink;

  void Run(const Observable<T>& source, const Observable<U>& other) {
    this->SubscribeChild(1, other, UntilOtherKey{});
    this->SubscribeChild(0, source, UntilSourceKey{});
  }

  void OnChildNext(UntilSourceKey, const T& value) { this->Emit(value); }
  void OnChildNext(UntilOtherKey, const U&) { this->ForwardCompleted(); }
  template <typename Key>
  void OnChildError(Key, std::exception_ptr error) {
    this->ForwardError(std::move(error));
  }
  void OnChildCompleted(UntilSourceKey) { this->ForwardCompleted(); }
  void OnChildCompleted(UntilOtherKey) {
    if (!this->Stopped()) this->ReleaseChild(1);
  }
};

}  // namespace detail

template <typename T>
template <typename O>
requires detail::ObservableLike<O> Observable<T> Observable<T>::TakeUntil(O&& other)
const {
  using U = detail::ObservableValueOf<O>;
  return Create<T>([source = *this, other = detail::ToObservable(other)](ObserverPtr<T> observer) {
    auto sink = std::make_shared<detail::TakeUntilSink<T, U>>(std::move(observer));
    sink->Run(source, other);
    return detail::WeakHandle(sink);
  });
}

}  // namespace rx
