// Deferred destruction and the liveness handles.

#include "EngineTestSupport.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::EventLog;
using testing::Recorder;

// Follows objects and components from a destroy request to their removal at the end of the frame.
// Handles are the main probe: they stay alive until that point and then read as gone without
// touching the destroyed object. Recorder components log their callbacks, which shows that
// overlapping requests still give one OnDestroy and that the runtime's own teardown runs the same
// callbacks.
class Marker final : public Component {};

TEST(Destroy, HandlesStayAliveUntilTheEndOfTheFrameThenReadAsGone) {
  EventLog log;  // outlives the runtime, whose teardown still records
  Runtime runtime;
  auto& parent = runtime.CreateObject("Parent");
  auto& child = runtime.CreateObject("Child", &parent);
  auto& recorder = child.AddComponent<Recorder>(log, "r");
  Handle<GameObject> parentHandle(parent), childHandle(child);
  Handle<Recorder> recorderHandle(recorder);
  // The handle to the base type follows the same component, so it has to die together with
  // recorderHandle.
  Handle<Component> asBase = recorderHandle;

  runtime.Destroy(parent);
  runtime.Destroy(parent);  // a second request is ignored
  EXPECT_TRUE(parent.IsDestroyRequested());
  bool aliveAtEndOfFrame = false;
  // Runs before the destruction in the same frame. The flag starts false, so the later check also
  // proves that the callback ran.
  runtime.WaitForEndOfFrame([&] { aliveAtEndOfFrame = childHandle.IsAlive() && recorderHandle.IsAlive(); });
  EXPECT_TRUE(parentHandle.IsAlive());
  runtime.Step();

  EXPECT_TRUE(aliveAtEndOfFrame);
  for (bool alive : {parentHandle.IsAlive(), childHandle.IsAlive(), recorderHandle.IsAlive(), asBase.IsAlive()})
    EXPECT_FALSE(alive);
  EXPECT_EQ(childHandle.Get(), nullptr);
  EXPECT_EQ(recorderHandle.Get(), nullptr);
  // Get answers null for a dead handle, but the arrow operator throws, so a stale access fails
  // loudly.
  EXPECT_THROW(recorderHandle->SetEnabled(false), std::logic_error);
  EXPECT_EQ(runtime.Find("Parent"), nullptr);
  EXPECT_EQ(runtime.scene().RootCount(), 0u);
  EXPECT_EQ(runtime.ComponentCount(), 0u);
  // The recorder was never requested itself: it goes with the parent's subtree, once, despite the
  // two requests.
  EXPECT_EQ(std::count(log.begin(), log.end(), "r.OnDestroy"), 1);
}

TEST(Destroy, DestroyingAComponentLeavesItsObject) {
  Runtime runtime;
  auto& object = runtime.CreateObject("O");
  auto& marker = object.AddComponent<Marker>();
  // Two components of one type let the lookup show the change: it returns the first while that is
  // attached, then this one.
  auto& other = object.AddComponent<Marker>();
  Handle<Marker> markerHandle(marker), otherHandle(other);
  runtime.Destroy(marker);
  EXPECT_EQ(object.GetComponent<Marker>(), &marker);  // still there until the end of the frame
  runtime.Step();
  EXPECT_FALSE(markerHandle.IsAlive());
  EXPECT_TRUE(otherHandle.IsAlive());
  EXPECT_EQ(object.GetComponent<Marker>(), &other);
  EXPECT_EQ(object.ComponentCount(), 1u);
  EXPECT_TRUE(object.IsAlive());
}

TEST(Destroy, DestroyRequestedFromOnDestroyHappensInTheSameEndOfFrame) {
  EventLog log;  // outlives the runtime, whose teardown still records
  Runtime runtime;
  auto& first = runtime.CreateObject("First").AddComponent<Recorder>(log, "first");
  auto& second = runtime.CreateObject("Second").AddComponent<Recorder>(log, "second");
  Handle<Recorder> secondHandle(second);
  // This request arrives while the end-of-frame destruction is already running. A single step must
  // still remove both objects, so the pass has to pick up requests added during it.
  first.onDestroy = [&] { runtime.Destroy(second.gameObject()); };
  runtime.Destroy(first.gameObject());
  runtime.Step();
  EXPECT_FALSE(secondHandle.IsAlive());
  EXPECT_EQ(runtime.scene().RootCount(), 0u);
}

TEST(Destroy, AChildRequestedBeforeItsParentIsDestroyedOnce) {
  EventLog log;  // outlives the runtime, whose teardown still records
  Runtime runtime;
  auto& parent = runtime.CreateObject("P");
  auto& child = runtime.CreateObject("C", &parent);
  child.AddComponent<Recorder>(log, "c");
  // The child is reached twice, by its own request and through its parent, and the second must
  // find nothing left to do.
  runtime.Destroy(child);
  runtime.Destroy(parent);
  runtime.Step();
  EXPECT_EQ(std::count(log.begin(), log.end(), "c.OnDestroy"), 1);
  EXPECT_EQ(runtime.scene().RootCount(), 0u);
}

TEST(Destroy, TheRuntimeDestroysWhatIsLeftWhenItGoesAway) {
  EventLog log;
  Handle<GameObject> handle;
  {
    Runtime runtime;
    auto& object = runtime.CreateObject("O");
    object.AddComponent<Recorder>(log, "c");
    // The handle is declared outside the block so that it can be asked after the runtime itself is
    // gone.
    handle = Handle<GameObject>(object);
    runtime.Step();
    // Drops the start-up callbacks, leaving only what the teardown logs: OnDisable, then
    // OnDestroy.
    log.clear();
  }
  EXPECT_EQ(log, (EventLog{"c.OnDisable", "c.OnDestroy"}));
  EXPECT_FALSE(handle.IsAlive());
}

TEST(Destroy, AnEmptyHandleIsNeverAlive) {
  Handle<GameObject> empty;
  EXPECT_FALSE(empty.IsAlive());
  EXPECT_FALSE(static_cast<bool>(empty));
  EXPECT_EQ(empty.Get(), nullptr);
}

}  // namespace
}  // namespace engine
