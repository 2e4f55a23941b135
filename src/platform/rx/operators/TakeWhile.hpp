#pragma once
// TakeWhile: passes values while the predicate holds; completes at the first that fails it.
//
//   source:            -1-2-5-3-|
//   TakeWhile(x < 4):  -1-2-|
//
// A predicate that throws ends the stream with that error.

#include "platform/rx/Observable.hpp"

namespace rx {
namespace detail {

template <typename T, typename P>
class TakeWhileObserver final : public OperatorObserver<T, T> {
 public:
  TakeWhileObserver(ObserverPtr<T> downstream, const P& predicate)
      : OperatorObserver<T, T>(std::move(downstream)), predicate_(predicate) {}

  void OnNext(const T& value) override {
    if (this->Stopped()) return;
    bool pass = false;
    if (!this->Guarded([&] { pass = static_cast<bool>(predicate_(value)); })) return;
    if (pass)
      this->Emit(value);
    else
      this->ForwardCompleted();
  }

 private:
  P predicate_;
};

}  // namespace detail

template <typename T>
template <typename P>
Observable<T> Observable<T>::TakeWhile(P predicate) const {
  return Create<T>([source = *this, predicate = std::move(predicate)](ObserverPtr<T> observer) {
    return detail::SubscribeOperator(source,
                                     std::make_shared<detail::TakeWhileObserver<T, P>>(std::move(observer), predicate));
  });
}

}  // namespace rx
