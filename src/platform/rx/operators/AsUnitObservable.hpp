#pragma once
// AsUnitObservable: keeps only the fact that something happened.
//
//   source:             -1-2-3-|
//   AsUnitObservable(): -u-u-u-|

#include "platform/rx/Observable.hpp"

namespace rx {

template <typename T>
Observable<Unit> Observable<T>::AsUnitObservable() const {
  return Select([](const T&) { return unit; });
}

}  // namespace rx
