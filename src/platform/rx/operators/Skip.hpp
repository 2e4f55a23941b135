/*
 * Puts a counting observer between source and downstream; each subscription builds its own, so
 * every subscriber loses its own first values.
 */
#pragma once
// Skip: drops the first `count` values, passes the rest.
//
//   source:   -1-2-3-4-|
//   Skip(2):  -----3-4-|

#include "platform/rx/Observable.hpp"

namespace rx {
namespace detail {

template <typename T>
class SkipObserver final : public OperatorObserver<T, T> {
 public:
  SkipObserver(ObserverPtr<T> downstream, std::size_t count)
      : OperatorObserver<T, T>(std::move(downstream)), remaining_(count) {}

  void OnNext(const T& value) override {
    // With count 2, the values 1, 2, 3 find 2, 1, 0 here, so 3 is the first emitted. Testing
    // before the decrement keeps the unsigned counter from wrapping at 0.
    if (remaining_ > 0) {
      --remaining_;
      return;
    }
    this->Emit(value);
  }

 private:
  std::size_t remaining_;
};

}  // namespace detail

template <typename T>
Observable<T> Observable<T>::Skip(std::size_t count) const {
  return Create<T>([source = *this, count](ObserverPtr<T> observer) {
    return detail::SubscribeOperator(source, std::make_shared<detail::SkipObserver<T>>(std::move(observer), count));
  });
}

}  // namespace rx
