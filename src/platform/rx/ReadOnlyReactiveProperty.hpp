#pragma once
// ReadOnlyReactiveProperty<T>: a handle on a property that can be handed out: it reads the
// value and observes it (with every operator of Observable<T>) but cannot set it.
//
// Like Observable<T>, a handle made from a reference does not own the property (its owner
// outlives the handle); one made from a shared pointer shares ownership.

#include "platform/rx/IReadOnlyReactiveProperty.hpp"

#include <memory>
#include <stdexcept>

namespace rx {

template <typename T>
class ReadOnlyReactiveProperty : public Observable<T> {
 public:
  ReadOnlyReactiveProperty() = default;
  ReadOnlyReactiveProperty(IReadOnlyReactiveProperty<T>& property)  // NOLINT(google-explicit-constructor)
      : Observable<T>(static_cast<IObservable<T>&>(property)), property_(&property) {}
  explicit ReadOnlyReactiveProperty(std::shared_ptr<IReadOnlyReactiveProperty<T>> property)
      : Observable<T>(std::shared_ptr<IObservable<T>>(property)), property_(property.get()) {}

  const T& Value() const {
    if (!property_) throw std::logic_error("Value of an empty ReadOnlyReactiveProperty");
    return property_->Value();
  }

 private:
  const IReadOnlyReactiveProperty<T>* property_ = nullptr;
};

}  // namespace rx
