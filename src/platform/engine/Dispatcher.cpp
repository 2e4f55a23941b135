/*
 * Collects tasks under a lock and runs them later as one batch in RunPending. PostChannel forwards
 * to the same queue under a mutex of its own, always taken before the dispatcher's.
 */
#include "platform/engine/Dispatcher.hpp"

#include "platform/engine/CallbackGuard.hpp"

#include <stdexcept>

namespace engine {

bool PostChannel::Post(std::function<void()> task) {
  std::unique_lock lock(mutex_);
  if (target_ == nullptr) {
    lock.unlock();
    return false;  // `task` is destroyed here, outside the lock
  }
  // The channel lock is held while forwarding, so the dispatcher cannot finish closing between the
  // null check and this call.
  target_->Post(std::move(task));
  return true;
}

bool PostChannel::Post(std::weak_ptr<const void> owner, std::function<void()> task) {
  std::unique_lock lock(mutex_);
  if (target_ == nullptr) {
    lock.unlock();
    return false;
  }
  target_->Post(std::move(owner), std::move(task));
  return true;
}

bool PostChannel::IsOpen() const {
  std::lock_guard lock(mutex_);
  return target_ != nullptr;
}

void PostChannel::Close() {
  std::lock_guard lock(mutex_);
  target_ = nullptr;
}

Dispatcher::~Dispatcher() { channel_->Close(); }

// The false flag matters: an empty weak_ptr reports expired, so without it ownerless tasks would
// be dropped.
void Dispatcher::Post(std::function<void()> task) { Enqueue(Task{std::move(task), {}, false}); }

void Dispatcher::Post(std::weak_ptr<const void> owner, std::function<void()> task) {
  Enqueue(Task{std::move(task), std::move(owner), true});
}

void Dispatcher::Enqueue(Task task) {
  if (!task.run) throw std::invalid_argument("Dispatcher::Post: a task is required");
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(task));
}

std::size_t Dispatcher::RunPending() {
  {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return 0;
    // If one of three queued tasks posts a fourth, this call returns 3 and the fourth stays in
    // queue_.
    running_.swap(queue_);
  }
  std::size_t ran = 0;
  for (auto& task : running_) {
    // Checked just before each task, since an earlier one may have ended this owner.
    if (task.hasOwner && task.owner.expired()) continue;
    InvokeGuarded("Posted task", task.run);
    ++ran;
  }
  // Closures are released here, on the main thread, whatever thread posted them.
  running_.clear();
  return ran;
}

std::size_t Dispatcher::PendingCount() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace engine
