#pragma once
// Publish and Replay: share one subscription of the source between many observers.
//
//   source:                      -1-2-3-|
//   Publish(), connected after 1: ---2-3-|   (every observer sees the same values)
//   Replay(1), observer after 2:  ---2-3-|   (it first receives the last value kept)
//
// Nothing reaches the source until Connect(); disposing the connection unsubscribes it.
// Connect() while connected returns the same connection; Connect() after the connection
// was disposed subscribes the source again (into the same subject, so a subject that saw a
// terminal event stays terminated). A source that ends (completes or fails) is released at
// once, before its end is passed on; the connection stays made until it is disposed, so a later
// Connect returns it and subscribes nothing.
//
// A source may deliver while it is being subscribed (a current value). An observer that throws
// then must not leave the connection half-made, with the source never hearing of the subject:
// while Connect subscribes the source, what the observers throw is held back, the connection is
// completed, and only then is the first such exception rethrown from Connect. The connection
// stays made and later values flow; a later Connect returns it. An exception from the source's
// own Subscribe leaves nothing connected, so a later Connect tries again.

#include "platform/rx/Observable.hpp"
#include "platform/rx/ReplaySubject.hpp"
#include "platform/rx/Subject.hpp"

namespace rx {
namespace detail {

// Forwards the source's events to the shared subject, releasing the source's subscription
// (`upstream`) when the source ends; while the source is being subscribed it holds back what
// the subject's observers throw (see above). It does not own `upstream`: the connection does,
// and the source, which owns the relay, must not own its own subscription through it.
template <typename T>
class ConnectRelay final : public IObserver<T> {
 public:
  ConnectRelay(std::shared_ptr<IObserver<T>> subject, std::weak_ptr<SingleAssignmentDisposable> upstream)
      : subject_(std::move(subject)), upstream_(std::move(upstream)) {}

  void OnNext(const T& value) override {
    Forward([&] { subject_->OnNext(value); });
  }
  void OnError(std::exception_ptr error) override {
    ReleaseUpstream();
    Forward([&] { subject_->OnError(std::move(error)); });
  }
  void OnCompleted() override {
    ReleaseUpstream();
    Forward([&] { subject_->OnCompleted(); });
  }

  // Ends the connecting time; returns the first exception held back during it.
  std::exception_ptr EndConnecting() {
    connecting_ = false;
    return std::exchange(heldBack_, nullptr);
  }

 private:
  template <typename F>
  void Forward(F&& deliver) {
    if (!connecting_) {
      deliver();
      return;
    }
    try {
      deliver();
    } catch (...) {
      if (!heldBack_) heldBack_ = std::current_exception();
    }
  }

  void ReleaseUpstream() {
    if (auto upstream = upstream_.lock()) upstream->Dispose();
  }

  std::shared_ptr<IObserver<T>> subject_;
  std::weak_ptr<SingleAssignmentDisposable> upstream_;
  bool connecting_ = true;
  std::exception_ptr heldBack_;
};

}  // namespace detail

// Declared here as well: when ReplaySubject.hpp is the first header included, this file is
// reached (through Subject.hpp and Observable.hpp) before ReplaySubject is defined.
template <typename T>
class Subject;
template <typename T>
class ReplaySubject;

template <typename T>
class ConnectableObservable {
 public:
  ConnectableObservable(Observable<T> source, std::shared_ptr<IObserver<T>> subjectObserver, Observable<T> subject)
      : state_(std::make_shared<State>(State{std::move(source), std::move(subjectObserver), std::move(subject), {}})) {}

  Subscription Subscribe(ObserverPtr<T> observer) const { return state_->subject.Subscribe(std::move(observer)); }
  template <typename... F>
  Subscription Subscribe(F&&... handlers) const {
    return state_->subject.Subscribe(std::forward<F>(handlers)...);
  }

  // Subscribes the shared subject to the source unless it is connected; returns the connection.
  // Rethrows, once connected, the first exception an observer threw during the subscription.
  Subscription Connect() const {
    if (state_->connection && !state_->connection->IsDisposed()) return Subscription(state_->connection);
    auto holder = std::make_shared<SingleAssignmentDisposable>();
    state_->connection = holder;
    // The source's subscription, inside the connection: the relay releases it when the source
    // ends, even while it is being subscribed (the late assignment then releases it at once).
    auto upstream = std::make_shared<SingleAssignmentDisposable>();
    auto relay = std::make_shared<detail::ConnectRelay<T>>(state_->subjectObserver, upstream);
    Subscription subscription;
    try {
      subscription = state_->source.Subscribe(relay);
    } catch (...) {
      relay->EndConnecting();
      if (state_->connection == holder) state_->connection.reset();
      throw;
    }
    std::exception_ptr heldBack = relay->EndConnecting();
    upstream->Set(std::move(subscription));
    holder->Set(Subscription(upstream));
    if (heldBack) std::rethrow_exception(heldBack);
    return Subscription(holder);
  }

  // The connection the last Connect made, even when that Connect rethrew an observer's
  // exception; empty before the first Connect and after the source failed to subscribe.
  Subscription Connection() const { return state_->connection ? Subscription(state_->connection) : Subscription(); }

  Observable<T> AsObservable() const { return state_->subject; }
  operator Observable<T>() const { return state_->subject; }  // NOLINT(google-explicit-constructor)

 private:
  struct State {
    Observable<T> source;
    std::shared_ptr<IObserver<T>> subjectObserver;
    Observable<T> subject;  // owning handle of the same subject
    std::shared_ptr<SingleAssignmentDisposable> connection;
  };
  std::shared_ptr<State> state_;
};

template <typename T>
ConnectableObservable<T> Observable<T>::Publish() const {
  auto subject = std::make_shared<Subject<T>>();
  return ConnectableObservable<T>(*this, subject, Observable<T>(std::static_pointer_cast<IObservable<T>>(subject)));
}

template <typename T>
ConnectableObservable<T> Observable<T>::Replay(std::size_t bufferSize) const {
  auto subject = std::make_shared<ReplaySubject<T>>(bufferSize);
  return ConnectableObservable<T>(*this, subject, Observable<T>(std::static_pointer_cast<IObservable<T>>(subject)));
}

}  // namespace rx
