#pragma once
// Empty: a source that completes at once.
//
//   Empty():  |

#include "platform/rx/Observable.hpp"

namespace rx {

template <typename T>
Observable<T> Empty() {
  return Create<T>([](ObserverPtr<T> observer) {
    observer->OnCompleted();
    return Subscription();
  });
}

}  // namespace rx
