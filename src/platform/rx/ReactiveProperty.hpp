#pragma once
// ReactiveProperty<T>: a value that publishes its changes.
//
// - Subscribing hands the observer a copy of the current value at once, then every change.
//   If the value changes while that first value is being delivered, the observer also
//   receives the newer value before it joins, so it always ends on the current value.
// - SetValue publishes only when the new value differs from the current one (operator==);
//   SetValueAndForceNotify always publishes.
// - Each round delivers a copy taken before the round starts: an observer may set a new
//   value during the delivery, and observers later in the round still receive the value of
//   their own round (the nested round has completed before the outer one goes on).
// - Dispose completes every current observer; later subscribers are completed at once and
//   later sets change the value without publishing.
// - An exception thrown by an observer propagates to the code that set the value.

#include "platform/rx/Disposable.hpp"
#include "platform/rx/IReadOnlyReactiveProperty.hpp"
#include "platform/rx/ObserverList.hpp"
#include "platform/rx/ReadOnlyReactiveProperty.hpp"

#include <concepts>
#include <cstdint>

namespace rx {

template <typename T>
requires std::equality_comparable<T>
class ReactiveProperty final : public IReadOnlyReactiveProperty<T>, public IDisposable {
 public:
  ReactiveProperty() requires std::default_initializable<T> : value_() {}
  explicit ReactiveProperty(T initial) : value_(std::move(initial)) {}
  ReactiveProperty(const ReactiveProperty&) = delete;
  ReactiveProperty& operator=(const ReactiveProperty&) = delete;

  const T& Value() const override { return value_; }

  void SetValue(const T& value) {
    if (value_ == value) return;
    SetValueAndForceNotify(value);
  }

  void SetValueAndForceNotify(const T& value) {
    value_ = value;
    ++version_;
    if (disposed_) return;
    const T copy = value_;
    observers_.ForEach([&](IObserver<T>& o) { o.OnNext(copy); });
  }

  Subscription Subscribe(ObserverPtr<T> observer) override {
    if (!disposed_) {
      std::uint64_t seen = 0;
      do {
        seen = version_;
        const T copy = value_;
        observer->OnNext(copy);
      } while (seen != version_ && !disposed_);
    }
    if (disposed_) {
      observer->OnCompleted();
      return {};
    }
    return observers_.Add(std::move(observer));
  }

  // Completes every current observer (the first exception an observer threw is rethrown
  // after all were called). Idempotent.
  void Dispose() override {
    if (disposed_) return;
    disposed_ = true;
    observers_.Terminate([](IObserver<T>& o) { o.OnCompleted(); });
  }

  bool IsDisposed() const { return disposed_; }
  bool HasObservers() const { return !observers_.Empty(); }

  Observable<T> AsObservable() { return Observable<T>(static_cast<IObservable<T>&>(*this)); }
  ReadOnlyReactiveProperty<T> AsReadOnly() { return ReadOnlyReactiveProperty<T>(*this); }

 private:
  T value_;
  detail::ObserverList<T> observers_;
  std::uint64_t version_ = 0;
  bool disposed_ = false;
};

}  // namespace rx
