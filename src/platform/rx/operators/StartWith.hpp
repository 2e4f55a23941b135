#pragma once
// StartWith: delivers the given values first, then subscribes the source.
//
//   source:          --3-4-|
//   StartWith(1):    1--3-4-|
//   StartWith({1,2}): 12--3-4-|
//
// An operator further down that stops during the first values (First after StartWith)
// ignores the rest, and releases the source as soon as its subscription arrives.

#include "platform/rx/Observable.hpp"

namespace rx {
namespace detail {

template <typename T>
class StartWithObserver final : public OperatorObserver<T, T> {
 public:
  using OperatorObserver<T, T>::OperatorObserver;

  void OnNext(const T& value) override { this->Emit(value); }
  using OperatorObserver<T, T>::Emit;
};

}  // namespace detail

template <typename T>
Observable<T> Observable<T>::StartWith(std::vector<T> values) const {
  return Create<T>([source = *this, values = std::move(values)](ObserverPtr<T> observer) {
    auto op = std::make_shared<detail::StartWithObserver<T>>(std::move(observer));
    for (const T& value : values) {
      const T copy = value;
      op->Emit(copy);
    }
    return detail::SubscribeOperator(source, op);
  });
}

template <typename T>
Observable<T> Observable<T>::StartWith(T value) const {
  return StartWith(std::vector<T>{std::move(value)});
}

}  // namespace rx
