#pragma once
// CombineLatest: once both sources have a value, passes selector(latest of this, latest of
// other) each time either delivers.
//
//   a:                     -1---2-------3-|
//   b:                     ---x-----y-|
//   a.CombineLatest(b, f): ---f(1,x)-f(2,x)-f(2,y)-f(3,y)-|
//
// It keeps running after one side completed (the other side's values still combine with
// that side's last value) and completes when both completed, or as soon as one side
// completed without ever having had a value, since no combination can come any more. It
// ends at the first error; a selector that throws ends it with that error.

#include "platform/rx/Observable.hpp"
#include "platform/rx/Sink.hpp"

namespace rx {
namespace detail {

struct CombineLeftKey {};
struct CombineRightKey {};

template <typename T, typename U, typename R, typename F>
class CombineLatestSink final : public Sink<CombineLatestSink<T, U, R, F>, R> {
 public:
  CombineLatestSink(ObserverPtr<R> downstream, const F& selector)
      : Sink<CombineLatestSink<T, U, R, F>, R>(std::move(downstream)), selector_(selector) {}

  void Run(const Observable<T>& left, const Observable<U>& right) {
    this->SubscribeChild(0, left, CombineLeftKey{});
    this->SubscribeChild(1, right, CombineRightKey{});
  }

  void OnChildNext(CombineLeftKey, const T& value) {
    if (this->Stopped()) return;
    left_ = value;
    Combine();
  }
  void OnChildNext(CombineRightKey, const U& value) {
    if (this->Stopped()) return;
    right_ = value;
    Combine();
  }
  template <typename Key>
  void OnChildError(Key, std::exception_ptr error) {
    this->ForwardError(std::move(error));
  }
  void OnChildCompleted(CombineLeftKey) { Completed(0, leftDone_, left_.has_value()); }
  void OnChildCompleted(CombineRightKey) { Completed(1, rightDone_, right_.has_value()); }

 private:
  void Combine() {
    if (!left_ || !right_) return;
    std::optional<R> result;
    if (!this->Guarded(
            [&] { result.emplace(selector_(static_cast<const T&>(*left_), static_cast<const U&>(*right_))); }))
      return;
    this->Emit(*result);
  }
  void Completed(std::uint64_t id, bool& done, bool hadValue) {
    if (this->Stopped()) return;
    done = true;
    if (!hadValue || (leftDone_ && rightDone_)) {
      this->ForwardCompleted();  // releases the other side too
      return;
    }
    this->ReleaseChild(id);
  }

  F selector_;
  std::optional<T> left_;
  std::optional<U> right_;
  bool leftDone_ = false;
  bool rightDone_ = false;
};

}  // namespace detail

template <typename T>
template <typename O, typename F>
requires detail::ObservableLike<O>
auto Observable<T>::CombineLatest(O&& other, F selector) const
    -> Observable<std::decay_t<std::invoke_result_t<F&, const T&, const detail::ObservableValueOf<O>&>>> {
  using U = detail::ObservableValueOf<O>;
  using R = std::decay_t<std::invoke_result_t<F&, const T&, const U&>>;
  return Create<R>(
      [left = *this, right = detail::ToObservable(other), selector = std::move(selector)](ObserverPtr<R> observer) {
        auto sink = std::make_shared<detail::CombineLatestSink<T, U, R, F>>(std::move(observer), selector);
        sink->Run(left, right);
        return detail::WeakHandle(sink);
      });
}

}  // namespace rx
