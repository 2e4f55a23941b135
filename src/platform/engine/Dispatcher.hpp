#pragma once
// Dispatcher: the queue of tasks posted to the main thread.
//
// - Post may be called from any thread; the queue is guarded by a mutex.
// - The frame loop takes the whole queue once per frame (RunPending) and runs it in posting
//   order, outside the lock. A task posted while the queue runs (by a task or another thread)
//   waits for the next frame.
// - A task posted with an owner runs only if the owner is still alive when its turn comes;
//   otherwise it is dropped unrun. The owner is a weak pointer: a std::weak_ptr / shared_ptr
//   of anything, a LifeToken's Watch() or an engine object's LifeWatch().
// - Each task is called through the callback boundary.
// - Tasks still queued when the dispatcher goes away are dropped; the dispatcher (the runtime)
//   must outlive every thread that posts to it directly. A worker that may outlive it posts
//   through a PostChannel instead (Channel()), which drops what arrives after the dispatcher
//   has gone.

#include "platform/engine/LifeToken.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class Dispatcher;

// A worker thread's way back to the main thread. It may be kept and used after the dispatcher
// is gone: from then on Post drops the task (destroying it on the posting thread) and returns
// false. Thread-safe.
class PostChannel {
 public:
  explicit PostChannel(Dispatcher& target) : target_(&target) {}
  PostChannel(const PostChannel&) = delete;
  PostChannel& operator=(const PostChannel&) = delete;

  // As Dispatcher::Post; false when the dispatcher is gone and the task was dropped.
  bool Post(std::function<void()> task);
  bool Post(std::weak_ptr<const void> owner, std::function<void()> task);
  bool IsOpen() const;

 private:
  friend class Dispatcher;
  void Close();

  mutable std::mutex mutex_;
  Dispatcher* target_;
};

class Dispatcher {
 public:
  Dispatcher() : channel_(std::make_shared<PostChannel>(*this)) {}
  Dispatcher(const Dispatcher&) = delete;
  Dispatcher& operator=(const Dispatcher&) = delete;
  // Closes the channel (waiting for a post in progress through it) and drops queued tasks.
  ~Dispatcher();

  void Post(std::function<void()> task);
  void Post(std::weak_ptr<const void> owner, std::function<void()> task);
  void Post(const LifeToken& owner, std::function<void()> task) { Post(owner.Watch(), std::move(task)); }

  // Main thread: runs the tasks posted before this call. Returns how many ran.
  std::size_t RunPending();
  std::size_t PendingCount() const;

  // The channel of this dispatcher, for threads that may outlive it.
  std::shared_ptr<PostChannel> Channel() const { return channel_; }

 private:
  struct Task {
    std::function<void()> run;
    std::weak_ptr<const void> owner;
    bool hasOwner = false;
  };
  void Enqueue(Task task);

  mutable std::mutex mutex_;
  std::vector<Task> queue_;
  // The batch being run; kept as a member so its capacity is reused frame after frame.
  std::vector<Task> running_;
  std::shared_ptr<PostChannel> channel_;
};

}  // namespace engine
