/*
 * Releases subscriptions at most once, even when a disposal calls back into the same object.
 * Holders update their state and move their contents to a local before disposing, so a nested call
 * never meets a half-released item. Nothing here locks, so calls on one object must not overlap
 * between threads.
 */
#include "platform/rx/Disposable.hpp"

#include <stdexcept>

namespace rx {
namespace {

class ActionDisposable final : public IDisposable {
 public:
  explicit ActionDisposable(std::function<void()> action) : action_(std::move(action)) {}
  void Dispose() override {
    if (!action_) return;
    auto action = std::move(action_);
    // A moved-from std::function has an unspecified state; clearing it makes a nested Dispose
    // return early.
    action_ = nullptr;
    action();
  }

 private:
  std::function<void()> action_;
};

}  // namespace

Subscription Subscription::Create(std::function<void()> action) {
  return Subscription(std::make_shared<ActionDisposable>(std::move(action)));
}

void SingleAssignmentDisposable::Set(Subscription subscription) {
  if (assigned_) throw std::logic_error("SingleAssignmentDisposable already holds a subscription");
  assigned_ = true;
  if (disposed_) {
    subscription.Dispose();
    return;
  }
  current_ = std::move(subscription);
}

void SingleAssignmentDisposable::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  auto current = std::move(current_);
  current_ = {};
  current.Dispose();
}

void CompositeDisposable::Add(Subscription subscription) {
  if (disposed_) {
    subscription.Dispose();
    return;
  }
  items_.push_back(std::move(subscription));
}

void CompositeDisposable::Clear() {
  // Take the items first: a disposal may add to or clear this group again.
  auto items = std::move(items_);
  items_.clear();
  for (const auto& item : items) item.Dispose();
}

void CompositeDisposable::Dispose() {
  if (disposed_) return;
  // Set before Clear, so an item added by a running disposal is released at once instead of kept.
  disposed_ = true;
  Clear();
}

void SerialDisposable::Set(Subscription subscription) {
  if (disposed_) {
    subscription.Dispose();
    return;
  }
  auto previous = std::move(current_);
  // Stored before the old one is released, so a Set or Dispose made during that release acts on
  // the new one.
  current_ = std::move(subscription);
  previous.Dispose();
}

void SerialDisposable::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  auto current = std::move(current_);
  current_ = {};
  current.Dispose();
}

}  // namespace rx
