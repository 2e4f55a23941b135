#pragma once
// Scheduler: the runtime's main-thread scheduler behind every time and frame stream.
//
// What it promises (see rx::IMainThreadScheduler):
// - An action runs in the timer phase of the first frame at which its time has come, never
//   inside the call that scheduled it. A zero delay scheduled before the timer phase runs in
//   this frame's timer phase; one scheduled from inside the timer phase (a timer callback)
//   waits for the next frame's, so a timer that reschedules itself cannot loop in one frame.
// - Each clock has its own queue keyed by (due, scheduling sequence): actions due in the same
//   frame run in due order, then in scheduling order. The timer phase runs the game-time
//   queue, then the real-time queue, then the frame delays.
// - Game-time timers are measured on the frame's game time, so they stand still while the
//   time scale is 0; real-time timers and frame delays go on.
// - Disposing the returned subscription cancels the action; a cancelled action never runs
//   and its closure is released at once.
// - Every action and tick delivery is called through the callback boundary.

#include "platform/engine/GuardedSubject.hpp"
#include "platform/engine/Time.hpp"
#include "platform/rx/Scheduler.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

namespace engine {

class Scheduler final : public rx::IMainThreadScheduler {
 public:
  explicit Scheduler(const Time& time);
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler() override;

  double Now(rx::TimeKind kind) const override;
  int64_t FrameCount() const override;
  rx::Subscription Schedule(rx::TimeKind kind, double delaySeconds, std::function<void()> action) override;
  rx::Subscription ScheduleFrames(int64_t frames, std::function<void()> action) override;
  rx::Observable<int64_t> UpdateTicks() override;
  rx::Observable<int64_t> FixedUpdateTicks() override;

  // Actions waiting (cancelled ones included until their queue reaches them).
  std::size_t PendingCount() const;

  // ---- driven by the runtime ----
  void PublishUpdateTick();
  void PublishFixedUpdateTick();
  // The timer phase: runs every action whose time has come.
  void RunDue();

 private:
  class Timer;
  struct Entry {
    double due;
    uint64_t sequence;
    std::shared_ptr<Timer> timer;
  };
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const {
      return a.due > b.due || (a.due == b.due && a.sequence > b.sequence);
    }
  };
  using Queue = std::priority_queue<Entry, std::vector<Entry>, Later>;
  enum class QueueId : int32_t { Game = 0, Real = 1, Frames = 2 };

  rx::Subscription Add(QueueId queue, double due, std::function<void()> action);
  Queue& QueueFor(QueueId id);
  void RunQueue(Queue& queue, double now, std::string_view kind);

  const Time& time_;
  Queue game_;
  Queue real_;
  Queue frames_;
  // Scheduled while the timer phase runs; queued once it is over.
  std::vector<std::pair<QueueId, Entry>> incoming_;
  bool running_ = false;
  uint64_t nextSequence_ = 0;
  GuardedSubject<int64_t> updateTicks_{"EveryUpdate observer"};
  GuardedSubject<int64_t> fixedUpdateTicks_{"EveryFixedUpdate observer"};
};

}  // namespace engine
