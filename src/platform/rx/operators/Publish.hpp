#pragma once
// Publish and Replay: share one subscription of the source between many observers.
//
//   source:             -1-2-3-|
//   Publish, Connect at ^ after 1:  --2-3-|   (every observer sees the same values)
//   Replay(1):          a late observer first receives the last value kept
//
// Nothing reaches the source until Connect(); disposing the connection unsubscribes it.
// Connect() on a connected observable returns the same connection.

#include "platform/rx/Observable.hpp"
#include "platform/rx/ReplaySubject.hpp"
#include "platform/rx/Subject.hpp"

namespace rx {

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

  // Subscribes the shared subject to the source, once; returns the connection.
  Subscription Connect() const {
    if (state_->connection.IsEmpty()) {
      auto holder = std::make_shared<SingleAssignmentDisposable>();
      state_->connection = Subscription(holder);
      holder->Set(state_->source.Subscribe(state_->subjectObserver));
    }
    return state_->connection;
  }

  Observable<T> AsObservable() const { return state_->subject; }
  operator Observable<T>() const { return state_->subject; }  // NOLINT(google-explicit-constructor)

 private:
  struct State {
    Observable<T> source;
    std::shared_ptr<IObserver<T>> subjectObserver;
    Observable<T> subject;  // owning handle of the same subject
    Subscription connection;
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
