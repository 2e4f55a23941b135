#pragma once
// Observable<T>: a cheap value handle on a source of values, carrying the operators.
//
// IObservable<T> is the abstract source. Any IObservable<T>& converts to an Observable<T>
// that does not own it (the owner — the container or a scene — outlives the handle);
// operators own what they build. A class that is the observable of several payload types
// implements several IObservable<X>; pick one with rx::As<X>(object).
//
// Each operator lives in its own header under operators/ with a marble diagram. Marbles
// read left to right: `-` is a moment passing, a digit a value, `|` completion, `#` an error.
//
// Operators follow these rules:
// - Values are delivered synchronously, depth first; no operator reorders or buffers unless
//   that is what it is for.
// - An exception thrown by a user function (selector, predicate, accumulator, key) ends the
//   stream with OnError downstream. An exception thrown by the end observer is not caught:
//   it propagates to the code that published.
// - After its first terminal event an operator delivers nothing more, and releases its
//   sources.
// - An operator may stop inside the Subscribe call that started it (First on a source that
//   has a value at once); its sources are then released as soon as their subscriptions
//   arrive.
// - Nothing time-based is ever delivered inside the call that scheduled it.

#include "platform/rx/Disposable.hpp"
#include "platform/rx/GuardedCall.hpp"
#include "platform/rx/Observer.hpp"
#include "platform/rx/TimeKind.hpp"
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
class Observable;
template <typename T>
class ConnectableObservable;

namespace detail {

// Turns what an operator accepts as another source (an Observable<X>, or any object that is
// an IObservable<X>, such as a subject or a property) into an Observable<X>.
template <typename X>
Observable<X> ToObservable(const Observable<X>& source);
template <typename X>
Observable<X> ToObservable(IObservable<X>& source);

template <typename O>
concept ObservableLike = requires(O& o) {
  detail::ToObservable(o);
};

template <typename O>
using ObservableValueOf = typename decltype(detail::ToObservable(std::declval<O&>()))::ValueType;

template <typename T>
struct IsObservableHandle : std::false_type {};
template <typename T>
struct IsObservableHandle<Observable<T>> : std::true_type {};

}  // namespace detail

template <typename T>
class Observable {
 public:
  using ValueType = T;

  Observable() = default;
  explicit Observable(std::shared_ptr<IObservable<T>> source) : source_(std::move(source)) {}
  // Non-owning view of a source whose owner outlives this handle.
  Observable(IObservable<T>& source)  // NOLINT(google-explicit-constructor): any source stands for a handle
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

  // Mapping and filtering.
  template <typename F>
  auto Select(F selector) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>>;
  template <typename P>
  Observable<T> Where(P predicate) const;
  // Maps each value to an observable and merges their values.
  template <typename F>
  auto SelectMany(F selector) const -> Observable<typename std::decay_t<std::invoke_result_t<F&, const T&>>::ValueType>;
  // Side effects, run before the event is passed on.
  template <typename N>
  Observable<T> Do(N onNext) const;
  template <typename N, typename E, typename C>
  Observable<T> Do(N onNext, E onError, C onCompleted) const;
  Observable<Unit> AsUnitObservable() const;

  // Combining.
  Observable<T> Merge(Observable<T> other) const;
  template <typename O, typename F>
  requires detail::ObservableLike<O>
  auto CombineLatest(O&& other, F selector) const
      -> Observable<std::decay_t<std::invoke_result_t<F&, const T&, const detail::ObservableValueOf<O>&>>>;
  template <typename O, typename F>
  requires detail::ObservableLike<O>
  auto WithLatestFrom(O&& other, F selector) const
      -> Observable<std::decay_t<std::invoke_result_t<F&, const T&, const detail::ObservableValueOf<O>&>>>;
  // On an observable of observables: follows the latest inner observable.
  template <typename U = T>
  requires detail::IsObservableHandle<U>::value Observable<typename U::ValueType> Switch()
  const;
  Observable<T> StartWith(T value) const;
  Observable<T> StartWith(std::vector<T> values) const;

  // Taking and skipping.
  Observable<T> First() const;
  Observable<T> Take(std::size_t count) const;
  Observable<T> Skip(std::size_t count) const;
  template <typename O>
  requires detail::ObservableLike<O> Observable<T> TakeUntil(O&& other)
  const;
  template <typename P>
  Observable<T> TakeWhile(P predicate) const;
  Observable<T> DistinctUntilChanged() const;
  template <typename K>
  Observable<T> DistinctUntilChanged(K keySelector) const;

  // Aggregating.
  template <typename A, typename F>
  Observable<A> Scan(A seed, F accumulator) const;
  template <typename F>
  Observable<T> Scan(F accumulator) const;
  Observable<std::vector<T>> Buffer(std::size_t count) const;
  template <typename O>
  requires detail::ObservableLike<O> Observable<std::vector<T>> Buffer(O&& boundary)
  const;

  // Time and frames, on rx::MainThreadScheduler() (resolved when subscribed).
  Observable<T> Delay(double seconds, TimeKind kind = TimeKind::Game) const;
  Observable<T> DelayFrame(int64_t frames) const;
  Observable<T> Throttle(double seconds, TimeKind kind = TimeKind::Game) const;
  Observable<T> ThrottleFirst(double seconds, TimeKind kind = TimeKind::Game) const;

  // Multicasting.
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

template <typename X>
Observable<X> ToObservable(const Observable<X>& source) {
  return source;
}
template <typename X>
Observable<X> ToObservable(IObservable<X>& source) {
  return Observable<X>(source);
}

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
// disposable behind the handle given to the subscriber: disposing it stops the operator and
// releases upstream.
// The downstream observer is kept until this object goes away, since it may be the code that
// is running when the operator is disposed.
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
  // Runs `call`, which calls a user function; false when it threw and the stream ended with that
  // error (GuardedCall.hpp).
  template <typename Call>
  bool Guarded(Call&& call) {
    return GuardedCall(std::forward<Call>(call), [this](std::exception_ptr error) { ForwardError(std::move(error)); });
  }

 private:
  ObserverPtr<TOut> downstream_;
  SingleAssignmentDisposable upstream_;
  bool stopped_ = false;
};

// The handle an operator gives downstream: it stops the operator if it is still alive, but
// does not keep it alive. Ownership runs one way only, from a source to its observers (a
// subject's entry holds the operator, the operator holds its downstream observer); if the
// handle owned the operator, a chain of two operators would own each other and outlive its
// source.
class WeakDisposable final : public IDisposable {
 public:
  explicit WeakDisposable(std::weak_ptr<IDisposable> target) : target_(std::move(target)) {}
  void Dispose() override {
    if (auto target = target_.lock()) target->Dispose();
    target_.reset();
  }

 private:
  std::weak_ptr<IDisposable> target_;
};

template <typename D>
Subscription WeakHandle(const std::shared_ptr<D>& target) {
  return Subscription(std::make_shared<WeakDisposable>(std::static_pointer_cast<IDisposable>(target)));
}

// Subscribes an operator observer to `source`. The operator may stop (and dispose its
// upstream) while still inside the source's Subscribe call; the late assignment then
// releases the upstream subscription at once. Returns the handle that stops the operator
// (a weak one: the source keeps the operator alive for as long as it may deliver to it).
template <typename ObserverT, typename TIn>
Subscription SubscribeOperator(const Observable<TIn>& source, std::shared_ptr<ObserverT> observer) {
  observer->SetUpstream(source.Subscribe(std::static_pointer_cast<IObserver<TIn>>(observer)));
  return WeakHandle(observer);
}

}  // namespace detail

// Makes an observable from a function that subscribes one observer and returns its subscription.
template <typename T, typename F>
Observable<T> Create(F subscribe) {
  return Observable<T>(std::make_shared<detail::AnonymousObservable<T, F>>(std::move(subscribe)));
}

}  // namespace rx

// Shared machinery of the operators below.
#include "platform/rx/Sink.hpp"
#include "platform/rx/operators/DelayObserver.hpp"
// Sources.
#include "platform/rx/operators/Amb.hpp"
#include "platform/rx/operators/Empty.hpp"
#include "platform/rx/operators/EveryUpdate.hpp"
#include "platform/rx/operators/Interval.hpp"
#include "platform/rx/operators/Never.hpp"
#include "platform/rx/operators/Return.hpp"
#include "platform/rx/operators/Throw.hpp"
#include "platform/rx/operators/Timer.hpp"
// Operators.
#include "platform/rx/operators/AsUnitObservable.hpp"
#include "platform/rx/operators/Buffer.hpp"
#include "platform/rx/operators/CombineLatest.hpp"
#include "platform/rx/operators/Delay.hpp"
#include "platform/rx/operators/DelayFrame.hpp"
#include "platform/rx/operators/DistinctUntilChanged.hpp"
#include "platform/rx/operators/Do.hpp"
#include "platform/rx/operators/First.hpp"
#include "platform/rx/operators/Merge.hpp"
#include "platform/rx/operators/Publish.hpp"
#include "platform/rx/operators/Scan.hpp"
#include "platform/rx/operators/Select.hpp"
#include "platform/rx/operators/SelectMany.hpp"
#include "platform/rx/operators/Skip.hpp"
#include "platform/rx/operators/StartWith.hpp"
#include "platform/rx/operators/Switch.hpp"
#include "platform/rx/operators/Take.hpp"
#include "platform/rx/operators/TakeUntil.hpp"
#include "platform/rx/operators/TakeWhile.hpp"
#include "platform/rx/operators/Throttle.hpp"
#include "platform/rx/operators/ThrottleFirst.hpp"
#include "platform/rx/operators/Where.hpp"
#include "platform/rx/operators/WithLatestFrom.hpp"
