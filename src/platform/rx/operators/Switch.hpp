#pragma once
// Switch: on an observable of observables, follows the latest inner observable; a new inner
// one releases the previous one.
//
//   outer:     -a-------b-------|
//   a:          -1-2-3-4...
//   b:                  -5-6-|
//   Switch():  --1-2-3---5-6-|
//
// Completes when the outer observable and the inner one it follows have both completed;
// ends at the first error of either.

#include "platform/rx/Observable.hpp"
#include "platform/rx/Sink.hpp"

namespace rx {
namespace detail {

struct SwitchOuterKey {};
struct SwitchInnerKey {
  std::uint64_t id;
};

template <typename U>
class SwitchSink final : public Sink<SwitchSink<U>, U> {
 public:
  using Sink<SwitchSink<U>, U>::Sink;

  void Run(const Observable<Observable<U>>& outer) { this->SubscribeChild(0, outer, SwitchOuterKey{}); }

  void OnChildNext(SwitchOuterKey, const Observable<U>& inner) {
    if (this->Stopped()) return;
    if (current_ != 0) this->ReleaseChild(current_);
    current_ = ++lastId_;
    this->SubscribeChild(current_, inner, SwitchInnerKey{current_});
  }
  void OnChildNext(SwitchInnerKey key, const U& value) {
    if (key.id == current_) this->Emit(value);
  }
  template <typename Key>
  void OnChildError(Key, std::exception_ptr error) {
    this->ForwardError(std::move(error));
  }
  void OnChildCompleted(SwitchOuterKey) {
    if (this->Stopped()) return;
    outerDone_ = true;
    this->ReleaseChild(0);
    if (current_ == 0) this->ForwardCompleted();
  }
  void OnChildCompleted(SwitchInnerKey key) {
    if (this->Stopped() || key.id != current_) return;
    this->ReleaseChild(current_);
    current_ = 0;
    if (outerDone_) this->ForwardCompleted();
  }

 private:
  std::uint64_t current_ = 0;  // id of the inner observable followed, 0 when none
  std::uint64_t lastId_ = 0;
  bool outerDone_ = false;
};

}  // namespace detail

template <typename T>
template <typename U>
requires detail::IsObservableHandle<U>::value Observable<typename U::ValueType> Observable<T>::Switch()
const {
  using V = typename U::ValueType;
  return Create<V>([outer = *this](ObserverPtr<V> observer) {
    auto sink = std::make_shared<detail::SwitchSink<V>>(std::move(observer));
    sink->Run(outer);
    return detail::WeakHandle(sink);
  });
}

}  // namespace rx
