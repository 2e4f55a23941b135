#pragma once
// Subject<T>: a plain multicast subject. Values reach only the observers subscribed at the
// time they are published.
//
// - An exception thrown by an observer's OnNext propagates to the publisher at once.
// - OnError marks the subject stopped, delivers the error to every current observer, then
//   rethrows the first exception an observer threw while handling it. OnCompleted likewise.
// - A terminal event is remembered: a late subscriber receives it at once.

#include "platform/rx/Observable.hpp"
#include "platform/rx/ObserverList.hpp"

#include <exception>

namespace rx {

template <typename T>
class Subject : public IObservable<T>, public IObserver<T> {
 public:
  Subject() = default;
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  void OnNext(const T& value) override {
    if (stopped_) return;
    observers_.ForEach([&](IObserver<T>& o) { o.OnNext(value); });
  }
  void OnError(std::exception_ptr error) override {
    if (stopped_) return;
    stopped_ = true;
    error_ = error;
    Terminate([&](IObserver<T>& o) { o.OnError(error); });
  }
  void OnCompleted() override {
    if (stopped_) return;
    stopped_ = true;
    Terminate([](IObserver<T>& o) { o.OnCompleted(); });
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
  // Delivers a terminal event to every current observer, then forgets them all. The first
  // exception an observer raised is rethrown after every observer was called.
  template <typename F>
  void Terminate(F&& deliver) {
    auto entries = observers_.Detach();
    if (!entries) return;
    std::exception_ptr first;
    for (const auto& entry : *entries) {
      if (entry->disposed) continue;
      ObserverPtr<T> target = entry->observer;
      if (!target) continue;
      try {
        deliver(*target);
      } catch (...) {
        if (!first) first = std::current_exception();
      }
    }
    for (const auto& entry : *entries) entry->observer.reset();
    if (first) std::rethrow_exception(first);
  }

  detail::ObserverList<T> observers_;
  bool stopped_ = false;
  std::exception_ptr error_;
};

}  // namespace rx
