/*
 * Checks that Throttle holds back the newest value until the window has passed without another
 * one. Watch turns values and terminal events into "event@frame" entries, and Run advances the
 * manual clock before it publishes a frame's values, so an expected string gives both the order
 * and the time of delivery.
 */
#include "ManualScheduler.hpp"
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::Join;
using rxtest::Log;

class ThrottleTest : public rxtest::ManualSchedulerTest {
 protected:
  rx::Subscription Watch(const rx::Observable<int>& stream) {
    return stream.Subscribe([this](int v) { Note(std::to_string(v)); },
                            [this](const std::exception_ptr& e) { Note(rxtest::ErrorText(e)); }, [this] { Note("|"); });
  }
  void Note(const std::string& event) { log.push_back(event + "@" + std::to_string(scheduler.FrameCount())); }

  // Publishes the values of `frames[i]` in frame i (after advancing it), frame length `dt`.
  void Run(const std::vector<std::vector<int>>& frames, double dtGame, double dtReal) {
    for (const auto& values : frames) {
      scheduler.AdvanceFrame(dtGame, dtReal);
      for (int v : values) source.OnNext(v);
    }
  }

  rx::Subject<int> source;
  Log log;
};

TEST_F(ThrottleTest, PassesTheLastValueOfABurstOnceTheWindowWentByWithoutANewerOne) {
  auto sub = Watch(source.AsObservable().Throttle(0.5));
  // Frames of 0.25 s: 1 2 in frame 1, 3 in frame 2, quiet until 4 in frame 6.
  Run({{1, 2}, {3}, {}, {}, {}, {4}, {}, {}, {}}, 0.25, 0.25);
  // 3 replaces 2 at 0.5 s and comes out at 1.0 s, in frame 4. The 4 published at 1.5 s comes out
  // at 2.0 s, in frame 8.
  EXPECT_EQ(Join(log), "3@4 4@8");
  sub.Dispose();
}

TEST_F(ThrottleTest, CompletionPassesTheWaitingValueAtOnceAndAnErrorDropsIt) {
  auto completed = Watch(source.AsObservable().Throttle(0.5));
  source.OnNext(1);
  source.OnCompleted();
  EXPECT_EQ(Join(log), "1@0 |@0");
  // The value went out early, so its scheduled delivery must not stay queued.
  EXPECT_EQ(scheduler.PendingCount(), 0u);
  completed.Dispose();

  log.clear();
  // A new subject is needed because `source` has already completed.
  rx::Subject<int> failing;
  auto failed = Watch(failing.AsObservable().Throttle(0.5));
  failing.OnNext(1);
  failing.OnError(rxtest::Error("bad"));
  // Moves well past the window, so a waiting 1 that had survived the error would show up in the
  // log.
  scheduler.AdvanceFrame(1.0);
  EXPECT_EQ(Join(log), "#bad@0");
  failed.Dispose();
}

TEST_F(ThrottleTest, AGameWindowDoesNotEndAtTimeScaleZeroWhileARealOneDoes) {
  auto game = Watch(source.AsObservable().Throttle(0.5));
  // The factor of 10 tells the real-time stream apart from the game-time one in the shared log.
  auto real = Watch(source.AsObservable().Throttle(0.5, rx::TimeKind::Real).Select([](int v) { return v * 10; }));
  Run({{1}, {}, {}, {}}, 0.0, 0.25);
  EXPECT_EQ(Join(log), "10@3");
  scheduler.AdvanceFrame(0.5, 0.25);
  // The game window has not moved for four frames. The 0.5 s step in frame 5 covers it in one go
  // and lets the 1 out.
  EXPECT_EQ(Join(log), "10@3 1@5");
  game.Dispose();
  real.Dispose();
}

}  // namespace
