// The order of the phases of a frame, with every kind of callback recorded into one log.

#include "EngineTestSupport.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::EventLog;
using testing::Recorder;

// Pins down the order of a frame by letting components, phases, observers, timers, tasks and
// end-of-frame actions write into one shared log, which is compared as a whole after a Step. The
// first test builds its frames on one another: a full frame, one with a destroy in it, one after
// the destroy, and one with a phase removed. The second test checks how many fixed steps a frame
// takes and which delta the clock reports inside and outside them.
class RecordingPhase final : public IFramePhase {
 public:
  RecordingPhase(EventLog& log, std::string name) : log_(log), name_(std::move(name)) {}
  void RunPhase(Runtime& /*runtime*/) override { log_.push_back(name_); }

 private:
  EventLog& log_;
  std::string name_;
};

TEST(FrameOrder, EveryPhaseRunsInItsPlaceAndDestroysWaitForTheEndOfFrame) {
  EventLog log;
  Runtime runtime;
  runtime.SetFrameDeltaSeconds(Time::kFixedDeltaTime);  // exactly one fixed step per frame

  RecordingPhase physics(log, "physics"), animators(log, "animators"), tweens(log, "tweens"), render(log, "render");
  runtime.AddFramePhase(FrameHook::FixedStep, physics);
  runtime.AddFramePhase(FrameHook::Animators, animators);
  runtime.AddFramePhase(FrameHook::Tweens, tweens);
  runtime.AddFramePhase(FrameHook::Render, render);

  // Awake and OnEnable are recorded right here, during AddComponent; Start waits for the first
  // Step.
  auto& a = runtime.CreateObject("A").AddComponent<Recorder>(log, "a");
  auto& b = runtime.CreateObject("B").AddComponent<Recorder>(log, "b");
  auto updates = runtime.scheduler().UpdateTicks().Subscribe([&](int64_t) { log.push_back("tick"); });
  auto fixedTicks = runtime.scheduler().FixedUpdateTicks().Subscribe([&](int64_t) { log.push_back("fixedTick"); });
  auto keys = runtime.input().OnKeyDown().Subscribe([&](const std::string& key) { log.push_back("key:" + key); });
  auto focus = runtime.application().OnApplicationFocus().Subscribe(
      [&](bool focused) { log.push_back(focused ? "focus:on" : "focus:off"); });
  // A zero delay and a delay of one frame both come due in the first Step, the timer ahead of the
  // frame delay.
  runtime.scheduler().Schedule(rx::TimeKind::Game, 0.0, [&] { log.push_back("timer"); });
  runtime.scheduler().ScheduleFrames(1, [&] { log.push_back("frameDelay"); });
  runtime.Post([&] { log.push_back("task"); });
  runtime.WaitForEndOfFrame([&] { log.push_back("endOfFrame"); });
  runtime.scriptedInput().KeyDown("Space");
  runtime.application().SetFocus(false);
  // Only the component creation has left a trace: the task, the key, the focus change and the
  // timers are queued until Step.
  EXPECT_EQ(log, (EventLog{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));

  log.clear();
  runtime.Step();
  // Tasks, input and focus come before the Start pass, so a Start can already see their effects.
  // The timer, frame delay, task, key and end-of-frame entries are one-shots and do not return in
  // later frames.
  EXPECT_EQ(log, (EventLog{"task",          "key:Space",     "focus:off",    "a.Start",    "b.Start",
                           "a.FixedUpdate", "b.FixedUpdate", "fixedTick",    "physics",    "a.Update",
                           "b.Update",      "tick",          "timer",        "frameDelay", "animators",
                           "tweens",        "a.LateUpdate",  "b.LateUpdate", "render",     "endOfFrame"}));

  // Frame 2: `a` destroys `b` during its Update. `b` still gets this frame's callbacks; its
  // OnDisable and OnDestroy come at the end of the frame, after the end-of-frame actions.
  Handle<Recorder> bHandle(b);
  a.onUpdate = [&] {
    runtime.Destroy(b.gameObject());
    // Registered in the middle of the frame, yet still run at the end of this same frame, ahead of
    // b's OnDisable.
    runtime.WaitForEndOfFrame([&] { log.push_back("endOfFrame2"); });
    // Makes the callback run once. The assignment destroys the closure that is executing, so it
    // has to stay the last statement.
    a.onUpdate = nullptr;
  };
  log.clear();
  runtime.Step();
  EXPECT_EQ(log, (EventLog{"a.FixedUpdate", "b.FixedUpdate", "fixedTick", "physics", "a.Update", "b.Update", "tick",
                           "animators", "tweens", "a.LateUpdate", "b.LateUpdate", "render", "endOfFrame2",
                           "b.OnDisable", "b.OnDestroy"}));
  // The handle reports the loss once the end-of-frame destruction has run, although `b` itself is
  // now a dangling reference.
  EXPECT_FALSE(bHandle.IsAlive());

  log.clear();
  runtime.Step();
  EXPECT_EQ(log, (EventLog{"a.FixedUpdate", "fixedTick", "physics", "a.Update", "tick", "animators", "tweens",
                           "a.LateUpdate", "render"}));

  // A removed phase is no longer called, the others keep their order.
  runtime.RemoveFramePhase(animators);
  log.clear();
  runtime.Step();
  EXPECT_EQ(
      log, (EventLog{"a.FixedUpdate", "fixedTick", "physics", "a.Update", "tick", "tweens", "a.LateUpdate", "render"}));

  // The observers capture the log and the subscriptions come from the runtime, so they are ended
  // while both still exist.
  updates.Dispose();
  fixedTicks.Dispose();
  keys.Dispose();
  focus.Dispose();
}

TEST(FrameOrder, FixedStepsRunOncePerStepWithTheFixedClock) {
  EventLog log;
  Runtime runtime;
  runtime.SetFrameDeltaSeconds(0.05);  // 2.5 fixed steps a frame: 2, 3, 2, 3 ...
  auto& a = runtime.CreateObject("A").AddComponent<Recorder>(log, "a");
  a.recordLateUpdate = false;
  std::vector<double> deltas;
  a.onFixedUpdate = [&] {
    // During a fixed step DeltaTime() returns the fixed step; after Step it is the frame's 0.05
    // again, as the last checks show.
    EXPECT_TRUE(runtime.time().InFixedStep());
    deltas.push_back(runtime.time().DeltaTime());
  };
  runtime.Step();
  runtime.Step();
  // With a step of 0.02, frame 1 has 0.05 to spend: 2 steps, 0.01 left over. Frame 2 has 0.06: 3
  // steps. Together these are the 5 deltas compared below.
  EXPECT_EQ(log, (EventLog{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.FixedUpdate", "a.Update",
                           "a.FixedUpdate", "a.FixedUpdate", "a.FixedUpdate", "a.Update"}));
  // Compares doubles exactly, so the clock must hand out the constant itself and not a difference
  // of two times.
  EXPECT_EQ(deltas, std::vector<double>(5, Time::kFixedDeltaTime));
  EXPECT_FALSE(runtime.time().InFixedStep());
  EXPECT_DOUBLE_EQ(runtime.time().DeltaTime(), 0.05);
}

}  // namespace
}  // namespace engine
