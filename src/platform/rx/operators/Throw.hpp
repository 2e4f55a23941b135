#pragma once
// Throw: a source that fails at once with the given error.
//
//   Throw(e):  #

#include "platform/rx/Observable.hpp"

namespace rx {

template <typename T>
Observable<T> Throw(std::exception_ptr error) {
  if (!error) throw std::invalid_argument("Throw needs an error");
  return Create<T>([error = std::move(error)](ObserverPtr<T> observer) {
    observer->OnError(error);
    return Subscription();
  });
}

}  // namespace rx
