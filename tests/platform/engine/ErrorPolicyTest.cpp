// An exception from game code is logged at error level and the frame goes on.

#include "EngineTestSupport.hpp"
#include "support/RecordingLogSink.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

using testing::EventLog;
using testing_support::RecordingLogSink;

// Checks that an exception thrown by a component callback, a timer, a posted task, an observer or
// a frame phase ends up as exactly one error line, while the work queued behind it in the same
// frame still runs. An ErrorCase installs a thrower followed by something that pushes "after"; the
// parameterized test steps a fresh runtime once, then compares the log and the captured line. Keep
// and the log are declared ahead of the runtime because callbacks registered with it refer to
// them. A separate test lets the same Update throw for three frames.
class ThrowingPhase final : public IFramePhase {
 public:
  void RunPhase(Runtime& /*runtime*/) override { throw std::runtime_error("boom"); }
};

// Records "after" from its Update or its LateUpdate.
class Witness final : public Component {
 public:
  // `late` moves the record from Update to LateUpdate. A thrower that runs after the Update pass
  // needs the late form, since an earlier "after" would prove nothing about the rest of the frame.
  Witness(EventLog& log, bool late) : log_(log), late_(late) {}

 protected:
  void Update() override {
    if (!late_) log_.push_back("after");
  }
  void LateUpdate() override {
    if (late_) log_.push_back("after");
  }

 private:
  EventLog& log_;
  bool late_;
};

class ThrowsInUpdate final : public Component {
 protected:
  void Update() override { throw std::runtime_error("boom"); }
};

class ThrowsInAwake final : public Component {
 protected:
  void Awake() override { throw std::runtime_error("boom"); }
};

// What a case keeps alive until the runtime is gone.
struct Keep {
  rx::CompositeDisposable subscriptions;
  // Lives here and not in the install function, because the runtime takes a phase by reference and
  // calls it later, during Step.
  ThrowingPhase phase;
};

struct ErrorCase {
  // Doubles as the gtest parameter name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  // Installs a callback that throws "boom" and, after it in the same frame, one that records
  // "after".
  std::function<void(Runtime&, EventLog&, Keep&)> install;
  // What the error line must name besides the exception text.
  std::string expectedContext;
};

// gtest finds this by argument-dependent lookup and prints the name for a failing case instead of
// the bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

class ErrorPolicy : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorPolicy, IsLoggedAndTheFrameGoesOn) {
  // Must exist before install runs: the Awake case throws there, ahead of Step.
  RecordingLogSink errors;
  Keep keep;
  EventLog log;
  {
    // The inner block destroys the runtime before the checks, so an error logged by its teardown
    // would also count against the single line expected.
    Runtime runtime;
    GetParam().install(runtime, log, keep);
    runtime.Step();
    // Disposed while the runtime, whose scheduler and input the subscriptions came from, is still
    // alive; `keep` itself outlives it.
    keep.subscriptions.Dispose();
  }
  EXPECT_EQ(log, (EventLog{"after"}));
  const auto lines = errors.Texts(logging::Level::Error);
  // ASSERT leaves the test on a wrong count, because the checks below index lines[0]. The message
  // tests for empty first, since back() needs an element.
  ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines.back());
  EXPECT_NE(lines[0].find("boom"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(GetParam().expectedContext), std::string::npos) << lines[0];
}

// The Update and Awake contexts hold the qualified class name and the object's path, so renaming a
// thrower or moving it to another namespace means changing its string here too.
const ErrorCase kErrorCases[] = {
    {"Update",
     [](Runtime& runtime, EventLog& log, Keep&) {
       runtime.CreateObject("Thrower").AddComponent<ThrowsInUpdate>();
       runtime.CreateObject("Next").AddComponent<Witness>(log, false);
     },
     "Update of engine::(anonymous namespace)::ThrowsInUpdate on 'Thrower'"},
    {"Awake",
     [](Runtime& runtime, EventLog& log, Keep&) {
       auto& parent = runtime.CreateObject("Parent");
       // Awake runs inside AddComponent, so the exception has to be caught there for install to
       // reach the next line. The thrower sits on a child so that the context must show the whole
       // path, 'Parent/Child'.
       runtime.CreateObject("Child", &parent).AddComponent<ThrowsInAwake>();
       runtime.CreateObject("Next").AddComponent<Witness>(log, false);
     },
     "Awake of engine::(anonymous namespace)::ThrowsInAwake on 'Parent/Child'"},
    {"GameTimer",
     [](Runtime& runtime, EventLog& log, Keep&) {
       // Both timers have a delay of 0 and come due in the same frame, in the order they were
       // scheduled.
       runtime.scheduler().Schedule(rx::TimeKind::Game, 0.0, [] { throw std::runtime_error("boom"); });
       runtime.scheduler().Schedule(rx::TimeKind::Game, 0.0, [&log] { log.push_back("after"); });
     },
     "Game-time timer"},
    {"PostedTask",
     [](Runtime& runtime, EventLog& log, Keep&) {
       runtime.Post([] { throw std::runtime_error("boom"); });
       runtime.Post([&log] { log.push_back("after"); });
     },
     "Posted task"},
    {"EndOfFrameAction",
     [](Runtime& runtime, EventLog& log, Keep&) {
       runtime.WaitForEndOfFrame([] { throw std::runtime_error("boom"); });
       runtime.WaitForEndOfFrame([&log] { log.push_back("after"); });
     },
     "End-of-frame action"},
    {"EveryUpdateObserver",
     [](Runtime& runtime, EventLog& log, Keep& keep) {
       auto ticks = runtime.scheduler().UpdateTicks();
       // Both observers subscribe to the same stream, so a single tick has to get past the first
       // one's exception to reach the second.
       keep.subscriptions.Add(ticks.Subscribe([](int64_t) { throw std::runtime_error("boom"); }));
       keep.subscriptions.Add(ticks.Subscribe([&log](int64_t) { log.push_back("after"); }));
     },
     "EveryUpdate observer"},
    {"KeyObserver",
     [](Runtime& runtime, EventLog& log, Keep& keep) {
       auto keys = runtime.input().OnKeyDown();
       keep.subscriptions.Add(keys.Subscribe([](const std::string&) { throw std::runtime_error("boom"); }));
       keep.subscriptions.Add(keys.Subscribe([&log](const std::string&) { log.push_back("after"); }));
       // Only queues the key; the observers above are called during Step.
       runtime.scriptedInput().KeyDown("A");
     },
     "OnKeyDown observer"},
    {"FramePhase",
     [](Runtime& runtime, EventLog& log, Keep& keep) {
       // Animators run between Update and LateUpdate, hence the late witness on the next line.
       runtime.AddFramePhase(FrameHook::Animators, keep.phase);
       runtime.CreateObject("Late").AddComponent<Witness>(log, true);
     },
     "Animator phase"},
};

INSTANTIATE_TEST_SUITE_P(Engine, ErrorPolicy, ::testing::ValuesIn(kErrorCases),
                         [](const ::testing::TestParamInfo<ErrorCase>& testCase) { return testCase.param.name; });

TEST(ErrorPolicyEveryFrame, AThrowingUpdateFailsAloneFrameAfterFrame) {
  RecordingLogSink errors;
  EventLog log;
  Runtime runtime;
  runtime.CreateObject("First").AddComponent<Witness>(log, false);
  runtime.CreateObject("Thrower").AddComponent<ThrowsInUpdate>();
  runtime.CreateObject("Last").AddComponent<Witness>(log, false);
  runtime.RunFrames(3);
  // Two witnesses over 3 frames give 6 records, one from each side of the thrower. The 3 error
  // lines show that a throwing component keeps being updated and that a repeated error is logged
  // again.
  EXPECT_EQ(log, EventLog(6, "after"));
  EXPECT_EQ(errors.Texts(logging::Level::Error).size(), 3u);
}

}  // namespace
}  // namespace engine
