/*
 * Keeps timers in three queues, for game time, real time and frame numbers, and runs the due ones
 * when RunDue is called. Schedule and ScheduleFrames turn a delay into an absolute due value and
 * pass it to Add, whose subscription can cancel the timer. Timers added while the queues run are
 * parked in incoming_, so a zero-delay timer that reschedules itself waits for the next RunDue
 * instead of looping forever.
 */
#include "platform/engine/Scheduler.hpp"

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {
// A due time computed as now + delay compares against a clock summed frame by frame; this
// keeps a 1 s timer from slipping a frame because 60 × (1/60) came out as 0.9999999.
constexpr double kDueTolerance = 1e-9;
}  // namespace

// Shared by the queue entry and the caller's subscription. Disposing drops the action but leaves
// the entry queued until its due time, so PendingCount still includes cancelled timers.
class Scheduler::Timer final : public rx::IDisposable {
 public:
  explicit Timer(std::function<void()> action) : action_(std::move(action)) {}
  void Dispose() override { action_ = nullptr; }
  // Takes the action out (a timer runs at most once); empty once cancelled or run.
  std::function<void()> Take() {
    auto action = std::move(action_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    action_ = nullptr;
    return action;
  }

 private:
  std::function<void()> action_;
};

Scheduler::Scheduler(const Time& time) : time_(time) {}

Scheduler::~Scheduler() = default;

double Scheduler::Now(rx::TimeKind kind) const {
  return kind == rx::TimeKind::Real ? time_.RealTime() : time_.FrameGameTime();
}

int64_t Scheduler::FrameCount() const { return time_.FrameCount(); }

rx::Subscription Scheduler::Schedule(rx::TimeKind kind, double delaySeconds, std::function<void()> action) {
  // NaN becomes 0 because a NaN due time compares false with everything and would upset the
  // queue's order.
  const double delay = std::isnan(delaySeconds) || delaySeconds < 0.0 ? 0.0 : delaySeconds;
  const QueueId queue = kind == rx::TimeKind::Real ? QueueId::Real : QueueId::Game;
  return Add(queue, Now(kind) + delay, std::move(action));
}

rx::Subscription Scheduler::ScheduleFrames(int64_t frames, std::function<void()> action) {
  // At frame 10, a request for 0 or 1 frames is due at frame 11.
  const int64_t count = frames < 1 ? 1 : frames;
  // Frame numbers stay far below 2^53, so they are exact as doubles.
  return Add(QueueId::Frames, static_cast<double>(time_.FrameCount()) + static_cast<double>(count), std::move(action));
}

rx::Subscription Scheduler::Add(QueueId queue, double due, std::function<void()> action) {
  if (!action) throw std::invalid_argument("Scheduler: an action to schedule is required");
  auto timer = std::make_shared<Timer>(std::move(action));
  Entry entry{due, nextSequence_++, timer};
  if (running_)
    incoming_.emplace_back(queue, std::move(entry));
  else
    QueueFor(queue).push(std::move(entry));
  return rx::Subscription(std::move(timer));
}

Scheduler::Queue& Scheduler::QueueFor(QueueId id) {
  switch (id) {
    case QueueId::Game:
      return game_;
    case QueueId::Real:
      return real_;
    case QueueId::Frames:
      return frames_;
  }
  return game_;
}

std::size_t Scheduler::PendingCount() const { return game_.size() + real_.size() + frames_.size() + incoming_.size(); }

rx::Observable<int64_t> Scheduler::UpdateTicks() { return updateTicks_.AsObservable(); }
rx::Observable<int64_t> Scheduler::FixedUpdateTicks() { return fixedUpdateTicks_.AsObservable(); }

void Scheduler::PublishUpdateTick() { updateTicks_.Publish(time_.FrameCount()); }
void Scheduler::PublishFixedUpdateTick() { fixedUpdateTicks_.Publish(time_.FrameCount()); }

void Scheduler::RunQueue(Queue& queue, double now, std::string_view kind) {
  while (!queue.empty() && queue.top().due <= now + kDueTolerance) {
    // The timer is held and its entry popped before the action runs; a cancelled one yields an
    // empty action and is skipped.
    auto timer = queue.top().timer;
    queue.pop();
    if (auto action = timer->Take()) InvokeGuarded(kind, action);
  }
}

void Scheduler::RunDue() {
  // A callback that calls RunDue again returns here, leaving the queues to the outer run.
  if (running_) return;
  running_ = true;
  RunQueue(game_, time_.FrameGameTime(), "Game-time timer");
  RunQueue(real_, time_.RealTime(), "Real-time timer");
  RunQueue(frames_, static_cast<double>(time_.FrameCount()), "Frame delay");
  running_ = false;
  for (auto& [queue, entry] : incoming_) QueueFor(queue).push(std::move(entry));
  incoming_.clear();
}

}  // namespace engine
