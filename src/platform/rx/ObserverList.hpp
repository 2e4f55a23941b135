#pragma once
// The observer list of a subject.
//
// Invariants the subjects rely on:
// - Delivery goes to observers in subscription order, over a snapshot of the list taken
//   when the delivery starts, so an observer added during a delivery does not receive the
//   value in flight.
// - An observer disposed during a delivery is not called afterwards (each entry carries its
//   own disposed flag, checked just before the call).
// - Emitting allocates nothing: the snapshot is a shared pointer to an immutable vector;
//   only subscribing and disposing build a new vector.

#include "platform/rx/Disposable.hpp"
#include "platform/rx/Observer.hpp"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

namespace rx::detail {

template <typename T>
class ObserverList {
 public:
  struct Entry final : IDisposable {
    ObserverPtr<T> observer;
    std::weak_ptr<ObserverList*> owner;  // cleared when the list goes away
    bool disposed = false;

    void Dispose() override {
      if (disposed) return;
      disposed = true;
      if (auto list = owner.lock()) (*list)->Remove(this);
      // Dropping the observer breaks the entry -> observer -> subscription cycle.
      observer.reset();
    }
  };
  using Snapshot = std::shared_ptr<const std::vector<std::shared_ptr<Entry>>>;

  ObserverList() : self_(std::make_shared<ObserverList*>(this)) {}
  ObserverList(const ObserverList&) = delete;
  ObserverList& operator=(const ObserverList&) = delete;
  ~ObserverList() { Clear(); }

  Subscription Add(ObserverPtr<T> observer) {
    auto entry = std::make_shared<Entry>();
    entry->observer = std::move(observer);
    entry->owner = self_;
    auto next = std::make_shared<std::vector<std::shared_ptr<Entry>>>();
    if (entries_) {
      next->reserve(entries_->size() + 1);
      *next = *entries_;
    }
    next->push_back(entry);
    entries_ = std::move(next);
    return Subscription(std::move(entry));
  }

  const Snapshot& Current() const { return entries_; }
  bool Empty() const { return !entries_ || entries_->empty(); }
  std::size_t Count() const { return entries_ ? entries_->size() : 0; }

  // Calls f(observer) for every live observer of the current snapshot, in order.
  template <typename F>
  void ForEach(F&& f) const {
    Snapshot snapshot = entries_;
    if (!snapshot) return;
    for (const auto& entry : *snapshot) {
      if (entry->disposed) continue;
      ObserverPtr<T> observer = entry->observer;  // keeps it alive through the call
      if (observer) f(*observer);
    }
  }

  // Detaches every entry from this list (for a terminal event) and returns them. The entries
  // keep their observers until the caller has delivered the event; an entry disposed
  // meanwhile is skipped.
  Snapshot Detach() {
    Snapshot snapshot = std::move(entries_);
    entries_.reset();
    if (snapshot)
      for (const auto& entry : *snapshot) entry->owner.reset();
    return snapshot;
  }

  // Delivers a terminal event to every current observer, then forgets them all. An observer
  // disposed meanwhile is skipped. The first exception an observer raised is rethrown after
  // every observer was called.
  template <typename F>
  void Terminate(F&& deliver) {
    Snapshot entries = Detach();
    if (!entries) return;
    std::exception_ptr first;
    for (const auto& entry : *entries) {
      if (entry->disposed) continue;
      ObserverPtr<T> target = entry->observer;
      if (!target) continue;
      try {
        deliver(*target);
      } catch (...) {
        if (!first) first = std::current_exception();
      }
    }
    for (const auto& entry : *entries) entry->observer.reset();
    if (first) std::rethrow_exception(first);
  }

  // Forgets every observer (after a terminal event, or when the subject goes away).
  void Clear() {
    Snapshot snapshot = std::move(entries_);
    entries_.reset();
    if (!snapshot) return;
    for (const auto& entry : *snapshot) {
      entry->owner.reset();
      entry->observer.reset();
    }
  }

 private:
  void Remove(Entry* entry) {
    if (!entries_) return;
    auto next = std::make_shared<std::vector<std::shared_ptr<Entry>>>();
    next->reserve(entries_->size());
    for (const auto& e : *entries_)
      if (e.get() != entry) next->push_back(e);
    entries_ = std::move(next);
  }

  Snapshot entries_;
  std::shared_ptr<ObserverList*> self_;
};

}  // namespace rx::detail
