#pragma once
// Observable<T>: a cheap value handle on a source of values, carrying the operators.
//
// IObservable<T> is the abstract source. Any IObservable<T>& converts to an Observable<T>
// that does not own it (the owner — the container or a scene — outlives the handle);
// operators own what they build. A class that is the observable of several payload types
// implements several IObservable<X>; pick one with rx::As<X>(object).
//
// Each operator lives in its own header under operators/ with a marble diagram.

#include "platform/rx/Disposable.hpp"
#include "platform/rx/Observer.hpp"
#include "platform/rx/Unit.hpp"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace rx {

template <typename T>
class IObservable {
 public:
  virtual ~IObservable() = default;
  virtual Subscription Subscribe(ObserverPtr<T> observer) = 0;
};

template <typename T>
class ConnectableObservable;

template <typename T>
class Observable {
 public:
  using ValueType = T;

  Observable() = default;
  explicit Observable(std::shared_ptr<IObservable<T>> source) : source_(std::move(source)) {}
  // Non-owning view of a source whose owner outlives this handle.
  Observable(IObservable<T>& source)  // NOLINT(google-explicit-constructor): converts like the original
      : source_(std::shared_ptr<void>(), &source) {}

  bool IsEmpty() const { return source_ == nullptr; }
  IObservable<T>* Source() const { return source_.get(); }

  Subscription Subscribe(ObserverPtr<T> observer) const {
    if (!source_) throw std::logic_error("Subscribe on an empty Observable");
    return source_->Subscribe(std::move(observer));
  }
  template <typename N>
  requires std::invocable<N&, const T&> Subscription Subscribe(N onNext)
  const { return Subscribe(MakeObserver<T>(std::move(onNext))); }
  template <typename N, typename E>
  requires std::invocable<N&, const T&> && std::invocable<E&, std::exception_ptr> Subscription Subscribe(N onNext,
                                                                                                         E onError)
  const { return Subscribe(MakeObserver<T>(std::move(onNext), std::move(onError))); }
  template <typename N, typename E, typename C>
  requires std::invocable<N&, const T&> && std::invocable<E&, std::exception_ptr> && std::invocable<C&> Subscription
  Subscribe(N onNext, E onError, C onCompleted)
  const { return Subscribe(MakeObserver<T>(std::move(onNext), std::move(onError), std::move(onCompleted))); }

  // ---- operators (each defined in operators/<Name>.hpp) ----
  template <typename F>
  auto Select(F selector) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>>;
  template <typename P>
  Observable<T> Where(P predicate) const;
  // Multicasts the source through one subject; Connect() subscribes the source.
  ConnectableObservable<T> Publish() const;
  // Multicasts through a replay subject keeping the last `bufferSize` values.
  ConnectableObservable<T> Replay(std::size_t bufferSize) const;

 private:
  std::shared_ptr<IObservable<T>> source_;
};

// Picks the IObservable<X> side of an object that is the observable of several payloads.
template <typename X, typename S>
Observable<X> As(S& object) {
  return Observable<X>(static_cast<IObservable<X>&>(object));
}

namespace detail {

template <typename T, typename F>
class AnonymousObservable final : public IObservable<T> {
 public:
  explicit AnonymousObservable(F subscribe) : subscribe_(std::move(subscribe)) {}
  Subscription Subscribe(ObserverPtr<T> observer) override { return subscribe_(std::move(observer)); }

 private:
  F subscribe_;
};

// Base of an operator's observer: forwards to `downstream`, owns the upstream subscription,
// and stops after the first terminal event (also disposing upstream). It is also the
// disposable handed to the subscriber: disposing it stops the operator and releases upstream.
template <typename TIn, typename TOut>
class OperatorObserver : public IObserver<TIn>, public IDisposable {
 public:
  explicit OperatorObserver(ObserverPtr<TOut> downstream) : downstream_(std::move(downstream)) {}

  void OnError(std::exception_ptr error) override { ForwardError(std::move(error)); }
  void OnCompleted() override { ForwardCompleted(); }
  void Dispose() override {
    stopped_ = true;
    upstream_.Dispose();
  }

  void SetUpstream(Subscription subscription) { upstream_.Set(std::move(subscription)); }

 protected:
  bool Stopped() const { return stopped_; }
  void Emit(const TOut& value) {
    if (!stopped_) downstream_->OnNext(value);
  }
  void ForwardError(std::exception_ptr error) {
    if (stopped_) return;
    stopped_ = true;
    upstream_.Dispose();
    auto downstream = downstream_;
    downstream->OnError(std::move(error));
  }
  void ForwardCompleted() {
    if (stopped_) return;
    stopped_ = true;
    upstream_.Dispose();
    auto downstream = downstream_;
    downstream->OnCompleted();
  }

 private:
  ObserverPtr<TOut> downstream_;
  SingleAssignmentDisposable upstream_;
  bool stopped_ = false;
};

// Subscribes an operator observer to `source`. The operator may stop (and dispose its
// upstream) while still inside the source's Subscribe call; the late assignment then
// releases the upstream subscription at once. Returns the handle that stops the operator.
template <typename ObserverT, typename TIn>
Subscription SubscribeOperator(const Observable<TIn>& source, std::shared_ptr<ObserverT> observer) {
  observer->SetUpstream(source.Subscribe(std::static_pointer_cast<IObserver<TIn>>(observer)));
  return Subscription(std::static_pointer_cast<IDisposable>(std::move(observer)));
}

}  // namespace detail

// Makes an observable from a function that subscribes one observer and returns its subscription.
template <typename T, typename F>
Observable<T> Create(F subscribe) {
  return Observable<T>(std::make_shared<detail::AnonymousObservable<T, F>>(std::move(subscribe)));
}

}  // namespace rx

#include "platform/rx/operators/Publish.hpp"
#include "platform/rx/operators/Select.hpp"
#include "platform/rx/operators/Where.hpp"
