#pragma once
// GuardedSubject<T>: the subject behind the streams the frame loop publishes (update ticks,
// input, focus and pause).
//
// It behaves like rx::Subject<T> for its observers (subscription order, snapshot delivery,
// an observer disposed during a delivery is not called afterwards), but each observer is
// called through the callback boundary: an observer that throws is logged and the others
// still receive the value. One faulty handler must not silence the rest of the game.

#include "platform/engine/CallbackGuard.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/ObserverList.hpp"

#include <string_view>

namespace engine {

template <typename T>
class GuardedSubject final : public rx::IObservable<T> {
 public:
  explicit GuardedSubject(std::string_view kind) : kind_(kind) {}
  GuardedSubject(const GuardedSubject&) = delete;
  GuardedSubject& operator=(const GuardedSubject&) = delete;

  rx::Subscription Subscribe(rx::ObserverPtr<T> observer) override { return observers_.Add(std::move(observer)); }

  void Publish(const T& value) {
    observers_.ForEach([&](rx::IObserver<T>& observer) { InvokeGuarded(kind_, [&] { observer.OnNext(value); }); });
  }

  bool HasObservers() const { return !observers_.Empty(); }
  std::size_t ObserverCount() const { return observers_.Count(); }
  rx::Observable<T> AsObservable() { return rx::Observable<T>(static_cast<rx::IObservable<T>&>(*this)); }

 private:
  std::string_view kind_;
  rx::detail::ObserverList<T> observers_;
};

}  // namespace engine
