#pragma once
// WithLatestFrom: for each value of this source, selector(value, latest of other); values
// that come before `other` has one are dropped.
//
//   source:                  -1---2---3-|
//   other:                   ---x-------y-
//   WithLatestFrom(other,f): -----f(2,x)-f(3,x)-|
//
// `other` is subscribed first (a BehaviorSubject's value is there before the source's
// first value). Completion of `other` only freezes its last value; the stream completes
// with the source and ends at the first error of either. A selector that throws ends it
// with that error.

#include "platform/rx/Observable.hpp"
#include "platform/rx/Sink.hpp"

namespace rx {
namespace detail {

struct LatestSourceKey {};
struct LatestOtherKey {};

template <typename T, typename U, typename R, typename F>
class WithLatestFromSink final : public Sink<WithLatestFromSink<T, U, R, F>, R> {
 public:
  WithLatestFromSink(ObserverPtr<R> downstream, const F& selector)
      : Sink<WithLatestFromSink<T, U, R, F>, R>(std::move(downstream)), selector_(selector) {}

  void Run(const Observable<T>& source, const Observable<U>& other) {
    this->SubscribeChild(1, other, LatestOtherKey{});
    this->SubscribeChild(0, source, LatestSourceKey{});
  }

  void OnChildNext(LatestOtherKey, const U& value) {
    if (!this->Stopped()) latest_ = value;
  }
  void OnChildNext(LatestSourceKey, const T& value) {
    if (this->Stopped() || !latest_) return;
    std::optional<R> result;
    if (!this->Guarded([&] { result.emplace(selector_(value, static_cast<const U&>(*latest_))); })) return;
    this->Emit(*result);
  }
  template <typename Key>
  void OnChildError(Key, std::exception_ptr error) {
    this->ForwardError(std::move(error));
  }
  void OnChildCompleted(LatestOtherKey) {
    if (!this->Stopped()) this->ReleaseChild(1);
  }
  void OnChildCompleted(LatestSourceKey) { this->ForwardCompleted(); }

 private:
  F selector_;
  std::optional<U> latest_;
};

}  // namespace detail

template <typename T>
template <typename O, typename F>
requires detail::ObservableLike<O>
auto Observable<T>::WithLatestFrom(O&& other, F selector) const
    -> Observable<std::decay_t<std::invoke_result_t<F&, const T&, const detail::ObservableValueOf<O>&>>> {
  using U = detail::ObservableValueOf<O>;
  using R = std::decay_t<std::invoke_result_t<F&, const T&, const U&>>;
  return Create<R>(
      [source = *this, other = detail::ToObservable(other), selector = std::move(selector)](ObserverPtr<R> observer) {
        auto sink = std::make_shared<detail::WithLatestFromSink<T, U, R, F>>(std::move(observer), selector);
        sink->Run(source, other);
        return detail::WeakHandle(sink);
      });
}

}  // namespace rx
