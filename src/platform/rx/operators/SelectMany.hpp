#pragma once
// SelectMany: maps each value to an observable and merges the values of all of them.
//
//   source:               -1-----2-----|
//   selector(1):           -a-b-|
//   selector(2):                 -c-d-|
//   SelectMany(selector): --a-b---c-d-|
//
// Completes when the source and every inner observable completed; ends at the first error.
// A selector that throws ends the stream with that error.

#include "platform/rx/Observable.hpp"
#include "platform/rx/Sink.hpp"

namespace rx {
namespace detail {

struct ManyOuterKey {};
struct ManyInnerKey {
  std::uint64_t id;
};

template <typename T, typename R, typename F>
class SelectManySink final : public Sink<SelectManySink<T, R, F>, R> {
 public:
  SelectManySink(ObserverPtr<R> downstream, const F& selector)
      : Sink<SelectManySink<T, R, F>, R>(std::move(downstream)), selector_(selector) {}

  void Run(const Observable<T>& source) { this->SubscribeChild(0, source, ManyOuterKey{}); }

  void OnChildNext(ManyOuterKey, const T& value) {
    if (this->Stopped()) return;
    std::optional<Observable<R>> inner;
    if (!this->Guarded([&] { inner.emplace(selector_(value)); })) return;
    std::uint64_t id = ++lastId_;
    ++activeInner_;  // before subscribing: the inner observable may complete at once
    this->SubscribeChild(id, *inner, ManyInnerKey{id});
  }
  void OnChildNext(ManyInnerKey, const R& value) { this->Emit(value); }
  template <typename Key>
  void OnChildError(Key, std::exception_ptr error) {
    this->ForwardError(std::move(error));
  }
  void OnChildCompleted(ManyOuterKey) {
    if (this->Stopped()) return;
    outerDone_ = true;
    this->ReleaseChild(0);
    if (activeInner_ == 0) this->ForwardCompleted();
  }
  void OnChildCompleted(ManyInnerKey key) {
    if (this->Stopped()) return;
    this->ReleaseChild(key.id);
    if (--activeInner_ == 0 && outerDone_) this->ForwardCompleted();
  }

 private:
  F selector_;
  std::uint64_t lastId_ = 0;
  std::size_t activeInner_ = 0;
  bool outerDone_ = false;
};

}  // namespace detail

template <typename T>
template <typename F>
auto Observable<T>::SelectMany(F selector) const
    -> Observable<typename std::decay_t<std::invoke_result_t<F&, const T&>>::ValueType> {
  using Inner = std::decay_t<std::invoke_result_t<F&, const T&>>;
  static_assert(detail::IsObservableHandle<Inner>::value, "SelectMany's selector must return an rx::Observable");
  using R = typename Inner::ValueType;
  return Create<R>([source = *this, selector = std::move(selector)](ObserverPtr<R> observer) {
    auto sink = std::make_shared<detail::SelectManySink<T, R, F>>(std::move(observer), selector);
    sink->Run(source);
    return detail::WeakHandle(sink);
  });
}

}  // namespace rx
