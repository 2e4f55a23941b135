#pragma once
// DistinctUntilChanged: drops a value equal (operator==) to the one passed before it, or,
// with a key selector, one whose key equals the key of the value passed before it.
//
//   source:                  -1-1-2-2-1-|
//   DistinctUntilChanged():  -1---2---1-|
//
// A key selector (or a comparison) that throws ends the stream with that error.

#include "platform/rx/Observable.hpp"

namespace rx {
namespace detail {

struct IdentityKey {
  template <typename T>
  const T& operator()(const T& value) const {
    return value;
  }
};

template <typename T, typename K>
class DistinctUntilChangedObserver final : public OperatorObserver<T, T> {
 public:
  using Key = std::decay_t<std::invoke_result_t<K&, const T&>>;

  DistinctUntilChangedObserver(ObserverPtr<T> downstream, const K& keySelector)
      : OperatorObserver<T, T>(std::move(downstream)), keySelector_(keySelector) {}

  void OnNext(const T& value) override {
    if (this->Stopped()) return;
    bool changed = false;
    const bool ran = this->Guarded([&] {
      Key key = keySelector_(value);
      if (last_ && *last_ == key) return;
      last_ = std::move(key);  // before Emit: the observer may publish into the source again
      changed = true;
    });
    if (ran && changed) this->Emit(value);
  }

 private:
  K keySelector_;
  std::optional<Key> last_;
};

}  // namespace detail

template <typename T>
template <typename K>
Observable<T> Observable<T>::DistinctUntilChanged(K keySelector) const {
  return Create<T>([source = *this, keySelector = std::move(keySelector)](ObserverPtr<T> observer) {
    return detail::SubscribeOperator(
        source, std::make_shared<detail::DistinctUntilChangedObserver<T, K>>(std::move(observer), keySelector));
  });
}

template <typename T>
Observable<T> Observable<T>::DistinctUntilChanged() const {
  return DistinctUntilChanged(detail::IdentityKey{});
}

}  // namespace rx
