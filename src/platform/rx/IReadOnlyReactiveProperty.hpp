#pragma once
// A property that can be read and observed but not set. Subscribing hands over a copy of
// the current value at once, then every change.

#include "platform/rx/Observable.hpp"

namespace rx {

template <typename T>
class IReadOnlyReactiveProperty : public IObservable<T> {
 public:
  virtual const T& Value() const = 0;
};

}  // namespace rx
