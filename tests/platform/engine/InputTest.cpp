// Keys, the back key and the pointer, as game code sees them during a frame.

#include "EngineTestSupport.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::EventLog;

// Feeds scripted keys and pointer events to a runtime and checks both ways game code sees them:
// the published streams and the state queried after a Step. The fixture subscribes to the key,
// back-key and pointer streams and writes them into one log, so the order across streams is tested
// as well. Scripted input takes effect at the next Step, so a test queues input, steps, then
// compares.
class InputTest : public ::testing::Test {
 protected:
  InputTest() {
    auto& input = runtime.input();
    subscriptions.Add(input.OnKeyDown().Subscribe([this](const std::string& k) { log.push_back("down:" + k); }));
    subscriptions.Add(input.OnKeyHeld().Subscribe([this](const std::string& k) { log.push_back("held:" + k); }));
    subscriptions.Add(input.OnKeyUp().Subscribe([this](const std::string& k) { log.push_back("up:" + k); }));
    subscriptions.Add(input.OnBackKey().Subscribe([this](rx::Unit) { log.push_back("back"); }));
    subscriptions.Add(input.OnPointerDown().Subscribe([this](const PointerEvent& e) { Pointer("pdown", e); }));
    subscriptions.Add(input.OnPointerUp().Subscribe([this](const PointerEvent& e) { Pointer("pup", e); }));
    subscriptions.Add(input.OnPointerClick().Subscribe([this](const PointerEvent& e) { Pointer("click", e); }));
  }
  // Runs before the members are destroyed, so the callbacks, which capture `this`, are detached
  // while the log still exists.
  ~InputTest() override { subscriptions.Dispose(); }

  void Pointer(const char* what, const PointerEvent& e) {
    // The cast drops fractions, so the tests use whole coordinates.
    log.push_back(std::string(what) + "@" + std::to_string(static_cast<int>(e.position.x)) + "," +
                  std::to_string(static_cast<int>(e.position.y)));
  }
  // The state a component would read during this frame's Update.
  std::string KeyState(const std::string& key) {
    // One letter per query: D went down this frame, H is held, U went up this frame. "D-U" is a
    // key pressed and released within one frame.
    auto& input = runtime.input();
    return std::string(input.GetKeyDown(key) ? "D" : "-") + (input.GetKey(key) ? "H" : "-") +
           (input.GetKeyUp(key) ? "U" : "-");
  }

  Runtime runtime;
  // Bound to an object inside `runtime`, so it must be declared after it.
  ScriptedInputSource& script = runtime.scriptedInput();
  EventLog log;
  rx::CompositeDisposable subscriptions;
};

TEST_F(InputTest, AKeyGoesDownIsHeldAndComesUp) {
  struct Frame {
    std::function<void()> input;
    std::string state;
    EventLog events;
  };
  // The rows share one runtime and each starts from the key state the row before left, so their
  // order matters. In the last row the key is up again when the frame's input has been applied, so
  // it is never published as held.
  const Frame frames[] = {
      {[&] { script.KeyDown("Space"); }, "DH-", {"down:Space", "held:Space"}},
      {[&] {}, "-H-", {"held:Space"}},
      {[&] { script.KeyDown("Space"); }, "-H-", {"held:Space"}},  // a repeat of a held key
      {[&] { script.KeyUp("Space"); }, "--U", {"up:Space"}},
      {[&] {}, "---", {}},
      {[&] { script.KeyPress("Space"); }, "D-U", {"down:Space", "up:Space"}},
  };
  for (std::size_t i = 0; i < std::size(frames); ++i) {
    log.clear();
    frames[i].input();
    runtime.Step();
    // Read after Step: the down and up flags stay set until the next Step.
    EXPECT_EQ(KeyState("Space"), frames[i].state) << "frame " << i;
    EXPECT_EQ(log, frames[i].events) << "frame " << i;
  }
}

TEST_F(InputTest, HeldKeysArePublishedInNameOrderAfterTheChanges) {
  script.KeyDown("B");
  script.KeyDown("A");
  runtime.Step();
  // Changes keep the order of the script, B before A, while held keys are sorted by name.
  EXPECT_EQ(log, (EventLog{"down:B", "down:A", "held:A", "held:B"}));
  EXPECT_TRUE(runtime.input().GetKey("A"));
  // Key names are case-sensitive.
  EXPECT_FALSE(runtime.input().GetKey("a"));
}

TEST_F(InputTest, EscapeIsTheBackKey) {
  script.KeyPress("Escape");
  runtime.Step();
  // "back" directly follows the key's own down event and does not wait for the release.
  EXPECT_EQ(log, (EventLog{"down:Escape", "back", "up:Escape"}));
  EXPECT_TRUE(runtime.input().BackKeyDown());
  runtime.Step();
  EXPECT_FALSE(runtime.input().BackKeyDown());
}

TEST_F(InputTest, APointerUpAfterADownIsAClick) {
  script.Tap({10, 20});
  runtime.Step();
  EXPECT_EQ(log, (EventLog{"pdown@10,20", "pup@10,20", "click@10,20"}));
  EXPECT_TRUE(runtime.input().PointerWentDown());
  EXPECT_TRUE(runtime.input().PointerWentUp());

  log.clear();
  script.PointerDown({1, 2});
  runtime.Step();
  EXPECT_TRUE(runtime.input().PointerHeld());
  // The move appears in no expected log. The click is reported where the pointer came up, 7,8,
  // even though it went down at 1,2 in an earlier frame: neither distance nor a frame boundary
  // prevents it.
  script.Push(InputEvent::PointerMove({5, 6}));
  script.PointerUp({7, 8});
  runtime.Step();
  EXPECT_EQ(log, (EventLog{"pdown@1,2", "pup@7,8", "click@7,8"}));
  // The down belongs to the previous frame, so its flag has been cleared.
  EXPECT_FALSE(runtime.input().PointerWentDown());
  EXPECT_FALSE(runtime.input().PointerHeld());

  log.clear();
  script.PointerUp({3, 3});  // an up without a down is no click
  runtime.Step();
  EXPECT_EQ(log, (EventLog{"pup@3,3"}));
}

}  // namespace
}  // namespace engine
