// The order of component callbacks through creation, activation, enabling and destruction.

#include "EngineTestSupport.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::EventLog;
using testing::Recorder;

// Runs short scripts against a runtime and compares the exact sequence of component callbacks they
// cause. The fixture owns the log and the runtime, adds recorders with their fixed and late
// updates silenced, and writes "#" ahead of each frame. Entries before a "#" therefore come from
// the script's direct calls and entries after it from the frame or from calls made once it ended.
// Each LifecycleCase pairs a script with its expected log.
class LifecycleFixture {
 public:
  EventLog log;  // outlives the runtime, whose teardown still records
  Runtime runtime;

  Recorder& Add(GameObject& object, const std::string& name) {
    auto& recorder = object.AddComponent<Recorder>(log, name);
    Quiet(recorder);
    return recorder;
  }
  // Added while disabled: attached after SetEnabled(false).
  Recorder& AddDisabled(GameObject& object, const std::string& name) {
    // Built apart from the object, because AddComponent<Recorder> on an active object would run
    // Awake and OnEnable at once, before SetEnabled(false) could be called.
    auto component = std::make_unique<Recorder>(log, name);
    Quiet(*component);
    component->SetEnabled(false);
    // This overload returns the base type; the cast is valid because the component just moved in
    // is a Recorder.
    return static_cast<Recorder&>(object.AddComponent(std::move(component)));
  }
  void Step() {
    // Written before the frame runs, so the marker precedes whatever the frame records.
    log.push_back("#");
    runtime.Step();
  }

 private:
  static void Quiet(Recorder& recorder) {
    // Whether a frame has fixed steps depends on the frame delta, so recording them would tie each
    // expected list to the clock.
    recorder.recordFixedUpdate = false;
    recorder.recordLateUpdate = false;
  }
};

struct LifecycleCase {
  const char* name;
  std::function<void(LifecycleFixture&)> script;
  EventLog expected;
};

void PrintTo(const LifecycleCase& c, std::ostream* out) { *out << c.name; }

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, CallbacksComeInOrder) {
  LifecycleFixture fixture;
  GetParam().script(fixture);
  // Compared while the fixture is still alive, so the callbacks of the runtime's teardown are not
  // part of the expected lists.
  EXPECT_EQ(fixture.log, GetParam().expected);
}

// Expected lists show when a callback fires: SetActive, SetEnabled and SetParent trigger Awake,
// OnEnable and OnDisable immediately, while Start and Update wait for a frame.
const LifecycleCase kLifecycleCases[] = {
    {"AddedToActiveObject",
     [](LifecycleFixture& f) {
       f.Add(f.runtime.CreateObject("O"), "c");
       f.Step();
       f.Step();
     },
     {"c.Awake", "c.OnEnable", "#", "c.Start", "c.Update", "#", "c.Update"}},
    {"AddedToInactiveObjectWaitsForActivation",
     [](LifecycleFixture& f) {
       auto& object = f.runtime.CreateObject("O");
       // Holds back even Awake. SetActive(true) later runs Awake and OnEnable on the spot, before
       // the second "#".
       object.SetActive(false);
       f.Add(object, "c");
       f.Step();
       object.SetActive(true);
       f.Step();
     },
     {"#", "c.Awake", "c.OnEnable", "#", "c.Start", "c.Update"}},
    {"AddedDisabledAwakesButStartsOnlyOnceEnabled",
     [](LifecycleFixture& f) {
       // A disabled component on an active object still gets Awake; OnEnable and Start wait for
       // SetEnabled(true).
       auto& c = f.AddDisabled(f.runtime.CreateObject("O"), "c");
       f.Step();
       c.SetEnabled(true);
       f.Step();
       c.SetEnabled(false);
       f.Step();
     },
     {"c.Awake", "#", "c.OnEnable", "#", "c.Start", "c.Update", "c.OnDisable", "#"}},
    {"ParentDeactivationDisablesChildrenAndReactivationEnablesThem",
     [](LifecycleFixture& f) {
       auto& parent = f.runtime.CreateObject("P");
       auto& child = f.runtime.CreateObject("C", &parent);
       f.Add(parent, "p");
       f.Add(child, "c");
       f.Step();
       // Changes only the parent's own flag. The child keeps ActiveSelf() true, which is why
       // reactivating the parent brings it back, with OnEnable but without a second Awake or
       // Start.
       parent.SetActive(false);
       EXPECT_FALSE(child.ActiveInHierarchy());
       EXPECT_TRUE(child.ActiveSelf());
       f.Step();
       parent.SetActive(true);
       f.Step();
     },
     {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "#", "p.Start", "c.Start", "p.Update", "c.Update",
      "p.OnDisable", "c.OnDisable", "#", "p.OnEnable", "c.OnEnable", "#", "p.Update", "c.Update"}},
    {"InactiveChildStaysOffWhenParentComesBack",
     [](LifecycleFixture& f) {
       auto& parent = f.runtime.CreateObject("P");
       auto& child = f.runtime.CreateObject("C", &parent);
       f.Add(child, "c");
       // With its own flag off, the child records nothing while the parent goes off and on again.
       // Its Start comes only in the second frame, since it was inactive during the first.
       child.SetActive(false);
       parent.SetActive(false);
       parent.SetActive(true);
       f.Step();
       child.SetActive(true);
       f.Step();
     },
     {"c.Awake", "c.OnEnable", "c.OnDisable", "#", "c.OnEnable", "#", "c.Start", "c.Update"}},
    {"ChildOfInactiveParentAwakesWhenParentActivates",
     [](LifecycleFixture& f) {
       auto& parent = f.runtime.CreateObject("P");
       parent.SetActive(false);
       auto& child = f.runtime.CreateObject("C", &parent);
       // The child's own flag is on, but the inactive parent is enough to withhold Awake.
       f.Add(child, "c");
       f.Step();
       parent.SetActive(true);
     },
     {"#", "c.Awake", "c.OnEnable"}},
    {"MovingUnderAnInactiveParentDisables",
     [](LifecycleFixture& f) {
       auto& parent = f.runtime.CreateObject("P");
       parent.SetActive(false);
       auto& object = f.runtime.CreateObject("O");
       f.Add(object, "c");
       // Moving an object re-evaluates its active state at once, whether through the transform, as
       // here, or through the object, as below.
       object.transform().SetParent(&parent.transform());
       f.Step();
       object.SetParent(nullptr);
       f.Step();
     },
     {"c.Awake", "c.OnEnable", "c.OnDisable", "#", "c.OnEnable", "#", "c.Start", "c.Update"}},
    {"UpdateOrderIsCreationOrderNotHierarchyOrder",
     [](LifecycleFixture& f) {
       auto& first = f.runtime.CreateObject("First");
       auto& second = f.runtime.CreateObject("Second");
       // Components are added alternately to two objects: x and z to Second, y to First. They run
       // as x, y, z, so the order in which the components were added counts, not the order or
       // grouping of their objects.
       f.Add(second, "x");
       f.Add(first, "y");
       f.Add(second, "z");
       // Drops the Awake and OnEnable entries, which are not the point of this case.
       f.log.clear();
       f.Step();
     },
     {"#", "x.Start", "y.Start", "z.Start", "x.Update", "y.Update", "z.Update"}},
    {"DestroyedDuringUpdateStillUpdatesThisFrameThenIsGone",
     [](LifecycleFixture& f) {
       auto& a = f.Add(f.runtime.CreateObject("A"), "a");
       auto& b = f.Add(f.runtime.CreateObject("B"), "b");
       f.Step();
       a.onUpdate = [&f, &a, &b] {
         // Only marks b: its Update still follows in this frame, and OnDisable and OnDestroy come
         // at the end of it.
         f.runtime.Destroy(b);
         a.onUpdate = nullptr;
       };
       f.Step();
       f.Step();
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "#", "a.Start", "b.Start", "a.Update", "b.Update", "#",
      "a.Update", "b.Update", "b.OnDisable", "b.OnDestroy", "#", "a.Update"}},
    {"DestroyedWhileDisabledGetsOnlyOnDestroy",
     [](LifecycleFixture& f) {
       auto& c = f.Add(f.runtime.CreateObject("O"), "c");
       // Fires OnDisable here, so the destruction does not send it a second time.
       c.SetEnabled(false);
       f.runtime.Destroy(c);
       f.Step();
     },
     {"c.Awake", "c.OnEnable", "c.OnDisable", "#", "c.OnDestroy"}},
    {"NeverAwokenGetsNoOnDestroy",
     [](LifecycleFixture& f) {
       auto& object = f.runtime.CreateObject("O");
       object.SetActive(false);
       f.Add(object, "c");
       // The component never had its Awake, so it goes without any callback and the log holds only
       // the frame marker.
       f.runtime.Destroy(object);
       f.Step();
     },
     {"#"}},
    {"AddedDuringUpdateStartsNextFrame",
     [](LifecycleFixture& f) {
       auto& object = f.runtime.CreateObject("O");
       auto& a = f.Add(object, "a");
       f.Step();
       a.onUpdate = [&f, &a, &object] {
         // Awake and OnEnable run in the middle of a's Update, but the Start pass of this frame is
         // over, so n neither starts nor updates until the next one. There n.Start precedes
         // a.Update, because pending starts run before the update pass.
         f.Add(object, "n");
         a.onUpdate = nullptr;
       };
       f.Step();
       f.Step();
     },
     {"a.Awake", "a.OnEnable", "#", "a.Start", "a.Update", "#", "a.Update", "n.Awake", "n.OnEnable", "#", "n.Start",
      "a.Update", "n.Update"}},
    {"AddedBeforeTheUpdatePassStartsThatFrame",
     [](LifecycleFixture& f) {
       auto& object = f.runtime.CreateObject("O");
       // Posted tasks run at the beginning of a frame, ahead of its Start pass, so n starts and
       // updates in the same frame.
       f.runtime.Post([&f, &object] { f.Add(object, "n"); });
       f.Step();
     },
     {"#", "n.Awake", "n.OnEnable", "n.Start", "n.Update"}},
    {"AddedDuringAFixedStepStartsBeforeThatFramesUpdate",
     [](LifecycleFixture& f) {
       // Gives the frame exactly one fixed step, so the callback below is sure to run in it.
       f.runtime.SetFrameDeltaSeconds(Time::kFixedDeltaTime);
       auto& object = f.runtime.CreateObject("O");
       auto& a = f.Add(object, "a");
       a.onFixedUpdate = [&f, &a, &object] {
         // a.Start has already run at this point, so n.Start shows that newly added components get
         // another chance to start between the fixed steps and the update pass.
         f.Add(object, "n");
         a.onFixedUpdate = nullptr;
       };
       f.Step();
     },
     {"a.Awake", "a.OnEnable", "#", "a.Start", "n.Awake", "n.OnEnable", "n.Start", "a.Update", "n.Update"}},
    {"DisabledInAwakeGetsNoOnEnable",
     [](LifecycleFixture& f) {
       auto component = std::make_unique<Recorder>(f.log, "c");
       component->recordLateUpdate = component->recordFixedUpdate = false;
       // Awake runs inside AddComponent, when the unique_ptr has already been moved from, so the
       // callback needs the raw pointer. Moving the unique_ptr leaves the component at the same
       // address.
       Recorder* c = component.get();
       component->onAwake = [c] { c->SetEnabled(false); };
       f.runtime.CreateObject("O").AddComponent(std::move(component));
       f.Step();
     },
     {"c.Awake", "#"}},
    {"DestroyingAParentTakesTheChildrenAlong",
     [](LifecycleFixture& f) {
       auto& parent = f.runtime.CreateObject("P");
       auto& child = f.runtime.CreateObject("C", &parent);
       f.Add(parent, "p");
       f.Add(child, "c");
       f.log.clear();
       // Called before the first frame, yet both components still start and update in it, as
       // destruction waits for the frame's end. There both OnDisable calls come before the first
       // OnDestroy, parent ahead of child.
       f.runtime.Destroy(parent);
       f.Step();
     },
     {"#", "p.Start", "c.Start", "p.Update", "c.Update", "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}},
};

INSTANTIATE_TEST_SUITE_P(Component, Lifecycle, ::testing::ValuesIn(kLifecycleCases),
                         [](const ::testing::TestParamInfo<LifecycleCase>& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace engine
