#pragma once
// Return: a source that delivers one value at once, then completes.
//
//   Return(7):  7|

#include "platform/rx/Observable.hpp"

namespace rx {

template <typename V>
Observable<std::decay_t<V>> Return(V&& value) {
  using T = std::decay_t<V>;
  return Create<T>([value = T(std::forward<V>(value))](ObserverPtr<T> observer) {
    const T copy = value;
    observer->OnNext(copy);
    observer->OnCompleted();
    return Subscription();
  });
}

}  // namespace rx
