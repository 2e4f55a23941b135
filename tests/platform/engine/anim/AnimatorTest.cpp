// The show/hide controller driven frame by frame: state entries arrive on a later animator
// update (never inside SetTrigger), clips run on real time, triggers are flags consumed once.

#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/anim/Animator.hpp"
#include "platform/engine/anim/AnimatorManager.hpp"
#include "platform/engine/tween/TweenTargets.hpp"
#include "support/GameHarness.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Stands in for the interface's canvas group.
class AlphaProbe final : public Component, public IAlphaTarget {
 public:
  float Alpha() const override { return alpha; }
  void SetAlpha(float value) override { alpha = value; }
  // Starts outside the 0 to 1 range, so an alpha written by the animator can't be mistaken for an
  // untouched one.
  float alpha = -1.0f;
};

struct Entry {
  std::string state;
  int64_t frame;
  bool insideCall;  // delivered while the test was inside one of its own calls
};

class RecordingBehaviour final : public StateMachineBehaviour {
 public:
  // Keeps references to the list and the flag, so each entry sees the flag as it stands at the
  // moment of the callback and not as it was when the behaviour was attached.
  RecordingBehaviour(std::vector<Entry>& entries, const bool& insideCall, std::function<void(Animator&)> onEnter)
      : entries_(entries), insideCall_(insideCall), onEnter_(std::move(onEnter)) {}
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override {
    entries_.push_back({std::string(state.name), animator.runtime().time().FrameCount(), insideCall_});
    // Runs after the entry is recorded, so the list already holds this state when the callback
    // sets a trigger.
    if (onEnter_) onEnter_(animator);
  }

 private:
  std::vector<Entry>& entries_;
  const bool& insideCall_;
  std::function<void(Animator&)> onEnter_;
};

class ShowHideAnimator : public ::testing::Test {
 protected:
  ShowHideAnimator() {
    // Set before the animator is created, because the controller is given by name alone.
    runtime.animators().SetAssetsFolder(testing_support::GameHarness::DefaultAssetsFolder());
    RegisterEngineComponents(registry);
    probe = &root.AddComponent<AlphaProbe>();
    animator = static_cast<Animator*>(&registry.Create("Animator", root, {{"controller", "ShowHideAC"}}));
    // All five states get a recorder, so the list shows the whole path through the graph and an
    // unexpected detour fails the comparison.
    for (const char* state : {"HiddenStart", "Show", "Shown", "Hide", "Hidden"}) Attach(state);
  }

  // Adds to what a state already has: attaching twice to one state records each of its entries
  // twice.
  void Attach(const char* state, std::function<void(Animator&)> onEnter = nullptr) {
    animator->AddBehaviour(state, std::make_unique<RecordingBehaviour>(entries, insideCall, std::move(onEnter)));
  }
  // Raises the flag for just the length of SetTrigger, so an entry delivered from inside that call
  // is recorded with insideCall true.
  void Trigger(const std::string& name) {
    insideCall = true;
    animator->SetTrigger(name);
    insideCall = false;
  }
  std::vector<std::string> States() const {
    std::vector<std::string> names;
    for (const Entry& e : entries) names.push_back(e.state);
    return names;
  }
  // Steps until `state` is entered; returns the real seconds that took, or -1.
  double SecondsUntil(const std::string& state, int maxFrames = 120) {
    const double start = runtime.time().RealTime();
    // Entries made before this call are skipped. Without that, waiting for a second Shown would be
    // satisfied by the first one.
    const std::size_t before = entries.size();
    for (int i = 0; i < maxFrames; ++i) {
      runtime.Step();
      for (std::size_t k = before; k < entries.size(); ++k)
        if (entries[k].state == state) return runtime.time().RealTime() - start;
    }
    // Negative so that the callers' ASSERT_GT against 0.0 fails on a timeout. The default of 120
    // frames is two seconds at 60 frames per second.
    return -1.0;
  }

  Runtime runtime;
  ComponentRegistry registry;
  // Bound by a call on runtime during member initialisation, so runtime must stay declared above
  // it.
  GameObject& root = runtime.CreateObject("MenuRoot");
  AlphaProbe* probe = nullptr;
  Animator* animator = nullptr;
  std::vector<Entry> entries;
  bool insideCall = false;
};

TEST_F(ShowHideAnimator, EntersTheStartStateAtItsFirstUpdateOnly) {
  EXPECT_EQ(animator->ControllerName(), "ShowHideAC");
  EXPECT_TRUE(animator->CurrentStateName().empty());
  EXPECT_TRUE(entries.empty());
  runtime.RunFrames(3);
  EXPECT_EQ(States(), std::vector<std::string>{"HiddenStart"});
  // Creating the animator enters nothing; the first frame does, and the two frames after it add no
  // second entry.
  EXPECT_EQ(entries[0].frame, 1);
  EXPECT_EQ(animator->CurrentStateName(), "HiddenStart");
  EXPECT_FLOAT_EQ(probe->alpha, 0.0f);
}

TEST_F(ShowHideAnimator, ShowPlaysOnRealTimeAndEntersShownOnceEvenAtTimeScaleZero) {
  runtime.Step();
  // Time is frozen after the start state is entered, and one more frame runs before game time is
  // read, so the value compared at the end was taken with the scale already at zero.
  runtime.time().SetTimeScale(0.0);
  runtime.Step();
  const double gameTime = runtime.time().GameTime();

  Trigger("Show");
  EXPECT_EQ(States(), std::vector<std::string>{"HiddenStart"}) << "nothing is entered inside SetTrigger";
  EXPECT_TRUE(animator->GetBool("Show"));
  runtime.Step();
  ASSERT_EQ(States(), (std::vector<std::string>{"HiddenStart", "Show"}));
  EXPECT_FALSE(animator->GetBool("Show")) << "the transition consumed the trigger";
  // The update that enters Show puts its clip at time zero, so the alpha is still the clip's
  // starting value.
  EXPECT_FLOAT_EQ(probe->alpha, 0.0f);

  // Seven frames are 7/60 s, about 0.117 s or 47% of the clip, which the band from 0.3 to 0.7
  // surrounds.
  runtime.RunFrames(7);  // part way through the 0.25 s clip
  EXPECT_GT(probe->alpha, 0.3f);
  EXPECT_LT(probe->alpha, 0.7f);
  EXPECT_LT(root.transform().LocalScale().x, 1.0f);

  // Adds the seven frames already played to the rest of the clip. A timeout would give about -0.88
  // here and miss the range below, whose tolerance is one frame.
  const double seconds = 7.0 / 60.0 + SecondsUntil("Shown");
  EXPECT_NEAR(seconds, 0.25, 1.0 / 60.0 + 1e-6);
  EXPECT_FLOAT_EQ(probe->alpha, 1.0f);
  EXPECT_FLOAT_EQ(root.transform().LocalScale().x, 1.0f);
  EXPECT_EQ(runtime.time().GameTime(), gameTime) << "game time stood still all along";

  // Half a second more, twice the clip's length, to show that staying in Shown does not enter it
  // again.
  runtime.RunFrames(30);
  EXPECT_EQ(States(), (std::vector<std::string>{"HiddenStart", "Show", "Shown"}));
  for (const Entry& e : entries) EXPECT_FALSE(e.insideCall) << e.state;
}

TEST_F(ShowHideAnimator, AShowAndAHideEachEndInOneEntry) {
  runtime.Step();
  Trigger("Show");
  ASSERT_GT(SecondsUntil("Shown"), 0.0);
  Trigger("Hide");
  // The wait starts before the update that takes the trigger: one frame to enter Hide, then 0.25 s
  // or 15 frames of clip, 16 frames in all, give or take one.
  EXPECT_NEAR(SecondsUntil("Hidden"), 0.25 + 1.0 / 60.0, 1.0 / 60.0 + 1e-6);
  EXPECT_FLOAT_EQ(probe->alpha, 0.0f);
  Trigger("Show");
  ASSERT_GT(SecondsUntil("Shown"), 0.0);
  runtime.RunFrames(30);
  // Hidden leads back to Show just as HiddenStart does, and the second round adds one entry per
  // state like the first.
  EXPECT_EQ(States(), (std::vector<std::string>{"HiddenStart", "Show", "Shown", "Hide", "Hidden", "Show", "Shown"}));
}

TEST_F(ShowHideAnimator, InstantTriggersGoStraightToShownOrHidden) {
  runtime.Step();
  Trigger("ShowInstant");
  runtime.Step();
  EXPECT_EQ(States(), (std::vector<std::string>{"HiddenStart", "Shown"}));
  EXPECT_FLOAT_EQ(probe->alpha, 1.0f);

  Trigger("ShowInstant");  // already shown: consumed, not entered again
  runtime.Step();
  EXPECT_FALSE(animator->GetBool("ShowInstant"));
  Trigger("Hide");
  runtime.Step();
  Trigger("HideInstant");  // cuts the hide short
  runtime.Step();
  // Runs well past the 0.25 s the interrupted Hide clip would have taken, so a leftover clip end
  // would show up as a second Hidden entry.
  runtime.RunFrames(30);
  EXPECT_EQ(States(), (std::vector<std::string>{"HiddenStart", "Shown", "Hide", "Hidden"}));
  EXPECT_FLOAT_EQ(probe->alpha, 0.0f);
}

TEST_F(ShowHideAnimator, ATriggerSetTwiceBeforeAnUpdateCountsOnce) {
  runtime.Step();
  Trigger("Show");
  Trigger("Show");
  // One second, four times the clip's length. If triggers were counted, the second one would still
  // be set at the end and the GetBool below would return true.
  runtime.RunFrames(60);
  EXPECT_EQ(States(), (std::vector<std::string>{"HiddenStart", "Show", "Shown"}));
  EXPECT_FALSE(animator->GetBool("Show"));
}

TEST_F(ShowHideAnimator, ResetTriggerClearsAPendingTrigger) {
  runtime.Step();
  Trigger("Show");
  // Cleared before an update could see it, so the animator stays in HiddenStart for all the frames
  // that follow.
  animator->ResetTrigger("Show");
  EXPECT_FALSE(animator->GetBool("Show"));
  runtime.RunFrames(30);
  EXPECT_EQ(States(), std::vector<std::string>{"HiddenStart"});
}

TEST_F(ShowHideAnimator, ATriggerWithoutATransitionYetWaitsUntilOneTakesIt) {
  runtime.Step();
  Trigger("Show");
  runtime.Step();
  Trigger("Hide");  // no transition out of Show on Hide: it stays set until Shown
  runtime.Step();
  EXPECT_TRUE(animator->GetBool("Hide"));
  // The wait spans the rest of the Show clip, the entry into Shown, the pending Hide taken from
  // there and the whole Hide clip. Shown still gets its own entry although Hide was set long
  // before it.
  ASSERT_GT(SecondsUntil("Hidden"), 0.0);
  EXPECT_EQ(States(), (std::vector<std::string>{"HiddenStart", "Show", "Shown", "Hide", "Hidden"}));
}

// The extra behaviour also records, so a single visit to Shown appears twice in the list. The
// trigger it sets inside OnStateEnter is not acted on within the same update: the animator is
// still in Shown when that step ends and reaches Hidden exactly one frame later.
TEST_F(ShowHideAnimator, ATriggerSetFromAnEntryMovesTheGraphAtTheNextUpdate) {
  // A second behaviour on Shown hides again as soon as it is shown.
  Attach("Shown", [](Animator& a) { a.SetTrigger("HideInstant"); });
  runtime.Step();
  Trigger("ShowInstant");
  runtime.Step();
  const int64_t shownFrame = runtime.time().FrameCount();
  ASSERT_EQ(States(), (std::vector<std::string>{"HiddenStart", "Shown", "Shown"}));
  EXPECT_EQ(animator->CurrentStateName(), "Shown");
  runtime.Step();
  ASSERT_EQ(States(), (std::vector<std::string>{"HiddenStart", "Shown", "Shown", "Hidden"}));
  EXPECT_EQ(entries[3].frame, shownFrame + 1);
}

TEST_F(ShowHideAnimator, TriggersCanBeAddressedByTheirNameHash) {
  // The hash is a signed 32-bit number, hence the minus sign: the unsigned checksum 2453435967
  // less 2^32 is -1841531329. Setting by hash and reading by name reach the same flag.
  EXPECT_EQ(Animator::StringToHash("Show"), -1841531329);  // CRC-32 of "Show"
  runtime.Step();
  animator->SetTrigger(Animator::StringToHash("Show"));
  EXPECT_TRUE(animator->GetBool(Animator::StringToHash("Show")));
  animator->ResetTrigger(Animator::StringToHash("Show"));
  EXPECT_FALSE(animator->GetBool("Show"));
  // Asking for a trigger the controller doesn't declare answers false and does not throw.
  EXPECT_FALSE(animator->GetBool("NoSuchTrigger"));
}

TEST_F(ShowHideAnimator, ADisabledAnimatorStandsStillAndKeepsItsState) {
  runtime.Step();
  Trigger("Show");
  runtime.Step();
  animator->SetEnabled(false);
  // One second, four times the clip's length: a clip that kept running while disabled would have
  // reached Shown by now. Enabling the animator again lets it go on to Shown.
  runtime.RunFrames(60);
  EXPECT_EQ(animator->CurrentStateName(), "Show");
  animator->SetEnabled(true);
  ASSERT_GT(SecondsUntil("Shown"), 0.0);
}

// Refusing the name at once matters because a behaviour tied to a misspelt state would otherwise
// just stay silent.
TEST_F(ShowHideAnimator, AnUnknownStateForABehaviourIsRefused) {
  EXPECT_THROW(animator->AddBehaviour("Nowhere", std::make_unique<StateMachineBehaviour>()), std::invalid_argument);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(AnimatorClip, ScaleAndOffsetApplyRelativeToThePoseAtTheFirstUpdate) {
  // Frames last 0.1 s here, so the clip of length 1 takes ten of them.
  Runtime runtime{RuntimeOptions{0.1}};
  GameObject& object = runtime.CreateObject("Panel");
  // The object is placed and scaled before its first update, since that is the pose the clip is
  // measured against.
  object.transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
  object.transform().SetLocalScale(glm::vec3(2.0f));
  auto& animator = object.AddComponent<Animator>();
  animator.SetController(AnimatorController::Parse(nlohmann::json::parse(R"({
    "name": "Slide", "startState": "In", "triggers": [],
    "states": [{"name": "In", "clip": {"length": 1, "scale": {"from": 0.5, "to": 1},
                                       "offset": {"from": [0, -4, 0], "to": [0, 0, 0]}}}]
  })"),
                                                   "Slide.json"));
  runtime.Step();  // enters In at its start
  // The offset is added to the pose and the scale multiplies it: y is 0 - 4 = -4, and the scale is
  // 2 * 0.5 = 1.
  EXPECT_EQ(object.transform().LocalPosition(), glm::vec3(10.0f, -4.0f, 0.0f));
  EXPECT_EQ(object.transform().LocalScale(), glm::vec3(1.0f));
  // Half way through, the offset is -2 and the scale factor 0.75, which gives a scale of 2 * 0.75
  // = 1.5.
  runtime.RunFrames(5);
  EXPECT_NEAR(object.transform().LocalPosition().y, -2.0f, 1e-4f);
  EXPECT_NEAR(object.transform().LocalScale().x, 1.5f, 1e-4f);
  // Goes five frames past the end of the clip. The last values hold, and as they are a zero offset
  // and a factor of 1, the object is back in its original pose exactly.
  runtime.RunFrames(10);
  EXPECT_EQ(object.transform().LocalPosition(), glm::vec3(10.0f, 0.0f, 0.0f));
  EXPECT_EQ(object.transform().LocalScale(), glm::vec3(2.0f));
  EXPECT_EQ(animator.Alpha(), 1.0f) << "a clip without alpha leaves it alone";
}

}  // namespace
}  // namespace engine
