#pragma once
// Never: a source that delivers nothing, not even a terminal event.
//
//   Never():  ----------

#include "platform/rx/Observable.hpp"

namespace rx {

template <typename T>
Observable<T> Never() {
  // The observer is not kept: nothing will ever be delivered to it.
  return Create<T>([](ObserverPtr<T>) { return Subscription(); });
}

}  // namespace rx
