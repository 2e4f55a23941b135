#pragma once
// Where: passes the values for which the predicate holds.
//
//   source:           -1-2-3-4-|
//   Where(x is even): ---2---4-|
//
// A predicate that throws ends the stream with that error.

#include "platform/rx/Observable.hpp"

namespace rx {
namespace detail {

template <typename T, typename P>
class WhereObserver final : public OperatorObserver<T, T> {
 public:
  WhereObserver(ObserverPtr<T> downstream, const P& predicate)
      : OperatorObserver<T, T>(std::move(downstream)), predicate_(predicate) {}

  void OnNext(const T& value) override {
    if (this->Stopped()) return;
    bool pass = false;
    if (!this->Guarded([&] { pass = static_cast<bool>(predicate_(value)); })) return;
    if (pass) this->Emit(value);
  }

 private:
  P predicate_;
};

}  // namespace detail

template <typename T>
template <typename P>
Observable<T> Observable<T>::Where(P predicate) const {
  return Create<T>([source = *this, predicate = std::move(predicate)](ObserverPtr<T> observer) {
    return detail::SubscribeOperator(source,
                                     std::make_shared<detail::WhereObserver<T, P>>(std::move(observer), predicate));
  });
}

}  // namespace rx
