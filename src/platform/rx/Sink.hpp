#pragma once
// The shared state of an operator that listens to more than one source (Merge, CombineLatest,
// Switch, ...).
//
// Each source is subscribed with a ChildObserver that holds the sink strongly and forwards
// to Derived::OnChildNext(key, value), OnChildError(key, error) and OnChildCompleted(key);
// the key tells the sources apart. The sink is the disposable behind the (weak) handle given
// to the subscriber.
//
// Invariants:
// - The sink lives as long as one of its sources still holds a child observer, and no longer:
//   dropping the subscriber's handle does not unsubscribe (only Dispose or a terminal event
//   does), and a sink whose sources are all gone is released with them.
// - A child may end inside its own Subscribe call; its slot exists before the call, so the
//   subscription that arrives afterwards is released at once.
// - Stopping (Dispose, error or completion) releases every child in subscription order; that
//   is what breaks the sink <-> source reference cycle.

#include "platform/rx/Disposable.hpp"
#include "platform/rx/GuardedCall.hpp"
#include "platform/rx/Observer.hpp"

#include <cstdint>
#include <map>
#include <memory>

namespace rx {
// Observable.hpp is included at the end: its operators are built on this sink.
template <typename T>
class Observable;
}  // namespace rx

namespace rx::detail {

template <typename X, typename Parent, typename Key>
class ChildObserver final : public IObserver<X> {
 public:
  ChildObserver(std::shared_ptr<Parent> parent, Key key) : parent_(std::move(parent)), key_(key) {}

  void OnNext(const X& value) override { parent_->OnChildNext(key_, value); }
  void OnError(std::exception_ptr error) override { parent_->OnChildError(key_, std::move(error)); }
  void OnCompleted() override { parent_->OnChildCompleted(key_); }

 private:
  std::shared_ptr<Parent> parent_;
  Key key_;
};

template <typename Derived, typename TOut>
class Sink : public IDisposable, public std::enable_shared_from_this<Derived> {
 public:
  explicit Sink(ObserverPtr<TOut> downstream) : downstream_(std::move(downstream)) {}

  void Dispose() override {
    stopped_ = true;
    ReleaseChildren();
  }

 protected:
  bool Stopped() const { return stopped_; }

  void Emit(const TOut& value) {
    if (!stopped_) downstream_->OnNext(value);
  }
  void ForwardError(std::exception_ptr error) {
    if (stopped_) return;
    stopped_ = true;
    ReleaseChildren();
    downstream_->OnError(std::move(error));
  }
  void ForwardCompleted() {
    if (stopped_) return;
    stopped_ = true;
    ReleaseChildren();
    downstream_->OnCompleted();
  }
  // Runs `call`, which calls a user function; false when it threw and the stream ended with that
  // error (GuardedCall.hpp).
  template <typename Call>
  bool Guarded(Call&& call) {
    return GuardedCall(std::forward<Call>(call), [this](std::exception_ptr error) { ForwardError(std::move(error)); });
  }

  // Subscribes `source`; its events come back with `key`. `id` names the subscription for
  // ReleaseChild and orders the release of all children.
  template <typename X, typename Key>
  void SubscribeChild(std::uint64_t id, const Observable<X>& source, Key key) {
    if (stopped_) return;
    auto slot = std::make_shared<SingleAssignmentDisposable>();
    children_[id] = slot;
    auto child = std::make_shared<ChildObserver<X, Derived, Key>>(this->shared_from_this(), key);
    slot->Set(source.Subscribe(std::move(child)));
  }

  // Releases the subscription `id` (a source that ended, or one that lost out).
  void ReleaseChild(std::uint64_t id) {
    auto it = children_.find(id);
    if (it == children_.end()) return;
    auto slot = std::move(it->second);
    children_.erase(it);
    slot->Dispose();
  }

 private:
  void ReleaseChildren() {
    auto children = std::move(children_);
    children_.clear();
    for (auto& [id, slot] : children) slot->Dispose();
  }

  ObserverPtr<TOut> downstream_;
  std::map<std::uint64_t, std::shared_ptr<SingleAssignmentDisposable>> children_;
  bool stopped_ = false;
};

}  // namespace rx::detail

#include "platform/rx/Observable.hpp"
