#pragma once
// A main-thread scheduler that tests drive by hand, frame by frame.
//
// AdvanceFrame(dtGame, dtReal) runs one frame the way the engine's loop does: the clocks
// move on (dtGame 0 is a time scale of 0), one fixed tick when game time moved, the update
// tick, then the timers that are due (in due-time order, then scheduling order) and then
// the due frame delays (in scheduling order). Actions scheduled while a frame's actions run
// wait for a later frame. An exception from an action is rethrown after the frame's other
// actions ran.

#include "platform/rx/Rx.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace rxtest {

class ManualScheduler final : public rx::IMainThreadScheduler {
 public:
  double Now(rx::TimeKind kind) const override { return kind == rx::TimeKind::Game ? game_ : real_; }
  int64_t FrameCount() const override { return frame_; }

  rx::Subscription Schedule(rx::TimeKind kind, double delaySeconds, std::function<void()> action) override {
    auto entry = std::make_shared<Entry>();
    entry->kind = kind;
    entry->due = Now(kind) + std::max(0.0, delaySeconds);
    return Add(std::move(entry), std::move(action));
  }
  rx::Subscription ScheduleFrames(int64_t frames, std::function<void()> action) override {
    auto entry = std::make_shared<Entry>();
    entry->inFrames = true;
    entry->dueFrame = frame_ + std::max<int64_t>(1, frames);
    return Add(std::move(entry), std::move(action));
  }

  rx::Observable<int64_t> UpdateTicks() override { return updates_.AsObservable(); }
  rx::Observable<int64_t> FixedUpdateTicks() override { return fixedUpdates_.AsObservable(); }

  void AdvanceFrame(double dtGame, double dtReal) {
    ++frame_;
    game_ += dtGame;
    real_ += dtReal;
    if (dtGame > 0) fixedUpdates_.OnNext(frame_);
    updates_.OnNext(frame_);

    std::vector<std::shared_ptr<Entry>> timers;
    std::vector<std::shared_ptr<Entry>> frameDelays;
    std::vector<std::shared_ptr<Entry>> later;
    for (auto& entry : pending_) {
      if (!entry->action) continue;  // cancelled
      if (entry->inFrames)
        (entry->dueFrame <= frame_ ? frameDelays : later).push_back(entry);
      else
        (entry->due <= Now(entry->kind) ? timers : later).push_back(entry);
    }
    pending_ = std::move(later);
    std::stable_sort(timers.begin(), timers.end(), [](const auto& a, const auto& b) {
      return a->due != b->due ? a->due < b->due : a->order < b->order;
    });
    std::exception_ptr first;
    for (auto* batch : {&timers, &frameDelays}) {
      for (auto& entry : *batch) {
        auto action = std::move(entry->action);
        entry->action = nullptr;
        if (!action) continue;  // cancelled by an earlier action of this frame
        try {
          action();
        } catch (...) {
          if (!first) first = std::current_exception();
        }
      }
    }
    if (first) std::rethrow_exception(first);
  }
  void AdvanceFrame(double dt) { AdvanceFrame(dt, dt); }

  // Actions scheduled and neither run nor cancelled yet.
  std::size_t PendingCount() const {
    return static_cast<std::size_t>(
        std::count_if(pending_.begin(), pending_.end(), [](const auto& entry) { return entry->action != nullptr; }));
  }

 private:
  struct Entry {
    bool inFrames = false;
    rx::TimeKind kind = rx::TimeKind::Game;
    double due = 0;
    int64_t dueFrame = 0;
    uint64_t order = 0;
    std::function<void()> action;  // empty once run or cancelled
  };

  rx::Subscription Add(std::shared_ptr<Entry> entry, std::function<void()> action) {
    entry->order = nextOrder_++;
    entry->action = std::move(action);
    pending_.push_back(entry);
    // Cancelling releases the action at once (it may hold the operator that scheduled it).
    return rx::Subscription::Create([weak = std::weak_ptr<Entry>(entry)] {
      if (auto e = weak.lock()) {
        auto released = std::move(e->action);
        e->action = nullptr;
      }
    });
  }

  double game_ = 0;
  double real_ = 0;
  int64_t frame_ = 0;
  uint64_t nextOrder_ = 0;
  std::vector<std::shared_ptr<Entry>> pending_;
  rx::Subject<int64_t> updates_;
  rx::Subject<int64_t> fixedUpdates_;
};

// Installs a ManualScheduler as the main-thread scheduler for the test's lifetime.
class ManualSchedulerTest : public ::testing::Test {
 protected:
  ManualSchedulerTest() { rx::SetMainThreadScheduler(&scheduler); }
  ~ManualSchedulerTest() override { rx::SetMainThreadScheduler(nullptr); }

  ManualScheduler scheduler;
};

}  // namespace rxtest
