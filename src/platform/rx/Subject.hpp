#pragma once
// Subject<T>: a plain multicast subject. Values reach only the observers subscribed at the
// time they are published.
//
// - Delivery is synchronous, to observers in subscription order, over a snapshot of the
//   observer list (see ObserverList.hpp for what happens to observers added or disposed
//   during a delivery).
// - The value is copied once before delivery: a publisher may pass a reference to its own
//   field, and an observer may change that field (or publish again) while the round runs.
// - An exception thrown by an observer's OnNext propagates to the publisher at once.
// - OnError marks the subject stopped, delivers the error to every current observer, then
//   rethrows the first exception an observer threw while handling it. OnCompleted likewise.
// - A terminal event is remembered: a late subscriber receives it at once.

#include "platform/rx/Disposable.hpp"
#include "platform/rx/Observer.hpp"
#include "platform/rx/ObserverList.hpp"

#include <exception>

namespace rx {

// Observable.hpp is included at the end: its operators (Publish) are built on subjects.
template <typename T>
class IObservable;
template <typename T>
class Observable;

template <typename T>
class Subject : public IObservable<T>, public IObserver<T> {
 public:
  Subject() = default;
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  void OnNext(const T& value) override {
    if (stopped_) return;
    const T copy = value;
    observers_.ForEach([&](IObserver<T>& o) { o.OnNext(copy); });
  }
  void OnError(std::exception_ptr error) override {
    if (stopped_) return;
    stopped_ = true;
    error_ = error;
    observers_.Terminate([&](IObserver<T>& o) { o.OnError(error); });
  }
  void OnCompleted() override {
    if (stopped_) return;
    stopped_ = true;
    observers_.Terminate([](IObserver<T>& o) { o.OnCompleted(); });
  }

  Subscription Subscribe(ObserverPtr<T> observer) override {
    if (stopped_) {
      if (error_)
        observer->OnError(error_);
      else
        observer->OnCompleted();
      return {};
    }
    return observers_.Add(std::move(observer));
  }

  bool HasObservers() const { return !observers_.Empty(); }
  std::size_t ObserverCount() const { return observers_.Count(); }
  bool IsStopped() const { return stopped_; }

  Observable<T> AsObservable() { return Observable<T>(static_cast<IObservable<T>&>(*this)); }

 protected:
  detail::ObserverList<T> observers_;
  bool stopped_ = false;
  std::exception_ptr error_;
};

}  // namespace rx

#include "platform/rx/Observable.hpp"
