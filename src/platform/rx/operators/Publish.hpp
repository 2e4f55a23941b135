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
// terminal event stays terminated).

#include "platform/rx/Observable.hpp"
#include "platform/rx/ReplaySubject.hpp"
#include "platform/rx/Subject.hpp"

namespace rx {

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
  Subscription Connect() const {
    if (!state_->connection || state_->connection->IsDisposed()) {
      auto holder = std::make_shared<SingleAssignmentDisposable>();
      state_->connection = holder;
      holder->Set(state_->source.Subscribe(state_->subjectObserver));
    }
    return Subscription(state_->connection);
  }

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
