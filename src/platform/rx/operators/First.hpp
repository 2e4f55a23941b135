#pragma once
// First: the first value, then completion. A source that completes without a value ends
// with rx::EmptySequenceError.
//
//   source:   --1-2-3-|
//   First():  --1|
//
//   source:   ---|
//   First():  ---#
//
// First may complete inside its own Subscribe call (on a source that delivers at once, such
// as a BehaviorSubject); the source subscription is then released as soon as it arrives.

#include "platform/rx/EmptySequenceError.hpp"
#include "platform/rx/Observable.hpp"

namespace rx {
namespace detail {

template <typename T>
class FirstObserver final : public OperatorObserver<T, T> {
 public:
  using OperatorObserver<T, T>::OperatorObserver;

  void OnNext(const T& value) override {
    if (this->Stopped() || done_) return;
    done_ = true;  // before Emit: the observer may publish into the source again
    this->Emit(value);
    this->ForwardCompleted();
  }
  void OnCompleted() override {
    if (done_) return;
    this->ForwardError(std::make_exception_ptr(EmptySequenceError()));
  }

 private:
  bool done_ = false;
};

}  // namespace detail

template <typename T>
Observable<T> Observable<T>::First() const {
  return Create<T>([source = *this](ObserverPtr<T> observer) {
    return detail::SubscribeOperator(source, std::make_shared<detail::FirstObserver<T>>(std::move(observer)));
  });
}

}  // namespace rx
