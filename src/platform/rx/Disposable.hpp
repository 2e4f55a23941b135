#pragma once
// Disposables: what a subscription hands back, and the groups that release many at once.
//
// A Subscription is a copyable handle with shared ownership of its disposable. Dropping a
// handle does NOT unsubscribe; only Dispose() does. Disposing twice does nothing.

#include <functional>
#include <memory>
#include <vector>

namespace rx {

class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::shared_ptr<IDisposable> disposable) : disposable_(std::move(disposable)) {}

  // A subscription that runs `action` once, on its first Dispose.
  static Subscription Create(std::function<void()> action);
  static Subscription Empty() { return {}; }

  void Dispose() const {
    if (disposable_) disposable_->Dispose();
  }
  bool IsEmpty() const { return disposable_ == nullptr; }
  const std::shared_ptr<IDisposable>& Get() const { return disposable_; }

 private:
  std::shared_ptr<IDisposable> disposable_;
};

// Holds one subscription that may arrive after the holder was disposed (an operator that
// completes inside its own Subscribe call): setting it then disposes it at once. A second
// Set is a programming error (the first subscription would be lost without being released)
// and throws std::logic_error.
class SingleAssignmentDisposable final : public IDisposable {
 public:
  void Set(Subscription subscription);
  void Dispose() override;
  bool IsDisposed() const { return disposed_; }

 private:
  Subscription current_;
  bool assigned_ = false;
  bool disposed_ = false;
};

// A group of subscriptions released together. Dispose is idempotent, releases items in the
// order they were added, and an item added after Dispose is released at once.
class CompositeDisposable final : public IDisposable {
 public:
  CompositeDisposable() = default;
  CompositeDisposable(const CompositeDisposable&) = delete;
  CompositeDisposable& operator=(const CompositeDisposable&) = delete;

  void Add(Subscription subscription);
  // Releases every item now and empties the group; the group stays usable.
  void Clear();
  void Dispose() override;
  bool IsDisposed() const { return disposed_; }
  std::size_t Count() const { return items_.size(); }

 private:
  std::vector<Subscription> items_;
  bool disposed_ = false;
};

// Holds at most one subscription; setting a new one releases the previous one.
class SerialDisposable final : public IDisposable {
 public:
  void Set(Subscription subscription);
  void Dispose() override;
  bool IsDisposed() const { return disposed_; }

 private:
  Subscription current_;
  bool disposed_ = false;
};

// `subscription.AddTo(group)` reads as in the game code.
inline void AddTo(Subscription subscription, CompositeDisposable& group) { group.Add(std::move(subscription)); }

}  // namespace rx
