/*
 * Checks the reactive helpers that run on real time or on the engine's frames, by stepping a
 * headless runtime and comparing what arrived, and when, with what is expected. Many tests set the
 * time scale to zero, so a helper that followed scaled game time would never fire. Each test
 * creates its runtime before subscribing, pushes values through a subject or scripted input, and
 * then advances time with RunFor. The blocking wait helper is the exception: it is measured
 * against the system's steady clock.
 */
#include "core/reactive/ObservableExtensions.hpp"
#include "core/reactive/ObservableHelper.hpp"
#include "core/reactive/UnitTestExtension.hpp"
#include "platform/engine/Runtime.hpp"
#include "support/RxOperatorContract.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

using Common::Reactive::ObservableExtensions;
using Common::Reactive::UnitTestExtension;
using namespace std::chrono_literals;

namespace {

// Steps a headless runtime (1/60 s a frame) until `seconds` of real time have passed.
void RunFor(engine::Runtime& runtime, double seconds) {
  // The target is fixed once at the start, so successive calls add up to within a frame. The 1e-9
  // slack in the loop keeps rounding in the summed frame times from costing an extra frame.
  double until = runtime.time().RealTime() + seconds;
  while (runtime.time().RealTime() + 1e-9 < until) runtime.Step();
}

}  // namespace

TEST(RealTimeOperators, DelayUnscaledRunsWhileTheGameIsPaused) {
  engine::Runtime runtime;
  runtime.time().SetTimeScale(0.0);
  rx::Subject<int> source;
  std::vector<std::pair<int, double>> got;
  auto sub = ObservableExtensions::DelayUnscaled(source.AsObservable(), 2s).Subscribe([&](int v) {
    got.emplace_back(v, runtime.time().RealTime());
  });
  source.OnNext(1);
  EXPECT_TRUE(got.empty());  // never inside the publishing call
  // Stops just short of the 2 s delay; the next 0.2 s carries the clock past it.
  RunFor(runtime, 1.9);
  EXPECT_TRUE(got.empty());
  RunFor(runtime, 0.2);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].first, 1);
  // Delivery happens on a frame, so the time may miss 2.0 by up to one frame of 1/60 s.
  EXPECT_NEAR(got[0].second, 2.0, 1.0 / 60 + 1e-9);
  sub.Dispose();
}

TEST(RealTimeOperators, ThrottleUnscaledLetsOnlyTheLastOfABurstPass) {
  engine::Runtime runtime;
  runtime.time().SetTimeScale(0.0);
  rx::Subject<int> source;
  std::vector<std::pair<int, double>> got;
  auto sub = ObservableExtensions::ThrottleUnscaled(source.AsObservable(), 3s).Subscribe([&](int v) {
    got.emplace_back(v, runtime.time().RealTime());
  });
  for (int v : {1, 2, 3}) {
    source.OnNext(v);  // at 0 s, 1 s and 2 s
    RunFor(runtime, 1.0);
  }
  // Each value restarts the 3 s wait, so 1 and 2 are dropped. The last one came at 2 s and is due
  // at 5 s; this run ends at about 6.5 s, leaving room for a wrong extra value to show.
  RunFor(runtime, 3.5);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].first, 3);
  EXPECT_NEAR(got[0].second, 5.0, 1.0 / 60 + 1e-9);
  sub.Dispose();
}

TEST(RealTimeOperators, ThrottleFirstUnscaledDropsValuesInsideTheWindow) {
  engine::Runtime runtime;
  rx::Subject<int> source;
  std::vector<int> got;
  auto sub = ObservableExtensions::ThrottleFirstUnscaled(source.AsObservable(), 1s).Subscribe([&](int v) {
    got.push_back(v);
  });
  // The value at 0 s passes and opens a 1 s window. The one at 0.5 s falls inside it and is lost,
  // and the one at 1.1 s is past it.
  source.OnNext(1);
  RunFor(runtime, 0.5);
  source.OnNext(2);
  RunFor(runtime, 0.6);
  source.OnNext(3);
  EXPECT_EQ(got, (std::vector<int>{1, 3}));
  sub.Dispose();
}

TEST(RealTimeOperators, KeepTheRulesOfEveryOperator) {
  engine::Runtime runtime;
  runtime.time().SetTimeScale(0.0);  // real time only
  using Obs = rx::Observable<int>;
  using rxtest::Operator;
  const rxtest::OperatorCase operators[] = {
      Operator("DelayUnscaled", [](const Obs& a, const Obs&) { return ObservableExtensions::DelayUnscaled(a, 0.2s); }),
      Operator("ThrottleUnscaled",
               [](const Obs& a, const Obs&) { return ObservableExtensions::ThrottleUnscaled(a, 0.2s); }),
      Operator("ThrottleFirstUnscaled",
               [](const Obs& a, const Obs&) { return ObservableExtensions::ThrottleFirstUnscaled(a, 0.3s); }),
  };
  // Runs the shared operator contract on each operator; the callback moves real time by 0.25 s,
  // enough for the 0.2 s delays to elapse.
  for (const auto& op : operators) rxtest::ExpectOperatorContract(op, [&] { RunFor(runtime, 0.25); });
}

TEST(UnitTestExtension, WaitDefaultTimeReturnsTheLastValueOrTimesOut) {
  EXPECT_EQ(UnitTestExtension::WaitDefaultTime(rx::Return(5)), 5);

  rx::Subject<int> never;
  auto started = std::chrono::steady_clock::now();
  EXPECT_THROW(UnitTestExtension::WaitDefaultTime(never.AsObservable()), Common::TimeoutException);
  EXPECT_GE(std::chrono::steady_clock::now() - started, 100ms);
  // A wait that timed out must also have dropped its subscription, or the source would keep a dead
  // observer.
  EXPECT_FALSE(never.HasObservers());
}

TEST(ObservableHelper, KeyDownDebugListensOnlyWithDeveloperAids) {
  // A new runtime for each setting, with the aids chosen before the subscription is made. Y is
  // pressed too, to show that other keys are not counted, and the second step shows that one press
  // counts once.
  for (bool aids : {false, true}) {
    engine::Runtime runtime;
    runtime.application().SetDeveloperAids(aids);
    int presses = 0;
    auto sub = Common::Reactive::ObservableHelper::OnKeyDownDebug("X").Subscribe([&](rx::Unit) { ++presses; });
    runtime.scriptedInput().KeyPress("X");
    runtime.scriptedInput().KeyPress("Y");
    runtime.Step();
    runtime.Step();
    EXPECT_EQ(presses, aids ? 1 : 0);
    sub.Dispose();
  }
}

TEST(ObservableHelper, IntervalUnscaledCountsRealTime) {
  engine::Runtime runtime;
  runtime.time().SetTimeScale(0.0);
  std::vector<int64_t> ticks;
  auto sub =
      Common::Reactive::ObservableHelper::IntervalUnscaled(0.5s).Subscribe([&](int64_t n) { ticks.push_back(n); });
  // Ticks fall at 0.5, 1.0 and 1.5 s and are numbered from 0; the run ends well before the fourth
  // at 2.0 s.
  RunFor(runtime, 1.6);
  EXPECT_EQ(ticks, (std::vector<int64_t>{0, 1, 2}));
  sub.Dispose();
}
