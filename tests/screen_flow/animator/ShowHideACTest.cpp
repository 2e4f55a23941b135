// The show/hide receiver drives the animator of its object, and the state behaviours it
// attaches report the entries of Shown, Hidden and HiddenStart on the object's dispatcher.

#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/anim/Animator.hpp"
#include "platform/engine/ui/UiComponents.hpp"
#include "screen_flow/ScreenFlowComponents.hpp"
#include "screen_flow/animator/ShowHideACDispatcher.hpp"
#include "screen_flow/animator/ShowHideACReceiver.hpp"
#include "support/GameHarness.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

using QX::ShowHideACDispatcher;
using QX::ShowHideACReceiver;

namespace {

// A braced list made up of pairs that each begin with a string becomes a JSON object, so this is
// {"type": "Animator", "fields": {"controller": "ShowHideAC"}}. A list of these constants, as the
// tests pass to Load, becomes an array instead and so keeps the component order.
const nlohmann::json kAnimator = {{"type", "Animator"}, {"fields", {{"controller", "ShowHideAC"}}}};
const nlohmann::json kReceiver = {{"type", "QX.ShowHideACReceiver"}};
const nlohmann::json kDispatcher = {{"type", "QX.ShowHideACDispatcher"}};

// The raw pointers belong to the loaded scene and are replaced by each Load; one stays null when
// the test leaves that component out of its list.
class ShowHideRoot : public ::testing::Test {
 protected:
  ShowHideRoot() {
    engine::RegisterEngineComponents(game.components());
    engine::RegisterUiComponents(game.components());
    ScreenFlow::RegisterComponents(game.components());
  }
  // Members are destroyed in reverse order, so reports goes before game. Disposing here, while
  // both still exist, keeps an entry raised during the teardown of the scene from writing to a
  // destroyed vector.
  ~ShowHideRoot() override {
    for (auto& s : subscriptions) s.Dispose();
  }

  // Loads a scene with one object "Root" carrying `components`, in that order.
  void Load(const nlohmann::json& components) {
    nlohmann::json scene = {{"name", "Test"}, {"objects", {{{"name", "Root"}, {"components", components}}}}};
    game.scenes().LoadSceneNow(scene, "show-hide test scene");
    root = game.runtime().Find("Root");
    ASSERT_NE(root, nullptr);
    animator = root->GetComponent<engine::Animator>();
    receiver = root->GetComponent<ShowHideACReceiver>();
    // Listening starts before any frame has run, so the very first entry, HiddenStart, is caught
    // too.
    if (auto* dispatcher = root->GetComponent<ShowHideACDispatcher>()) Listen(*dispatcher);
  }

  void Listen(ShowHideACDispatcher& dispatcher) {
    auto note = [this](std::string what) {
      return
          [this, what](rx::Unit) { reports.push_back(what + "@" + std::to_string(game.runtime().time().RealTime())); };
    };
    subscriptions.push_back(rx::Observable<rx::Unit>(dispatcher.BaseLayerHiddenEnterSubject).Subscribe(note("Hidden")));
    subscriptions.push_back(rx::Observable<rx::Unit>(dispatcher.BaseLayerShownEnterSubject).Subscribe(note("Shown")));
    subscriptions.push_back(
        rx::Observable<rx::Unit>(dispatcher.BaseLayerHiddenStartEnterSubject).Subscribe(note("HiddenStart")));
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& r : reports) names.push_back(r.substr(0, r.find('@')));
    return names;
  }
  // A missing index throws from at(), so check the number of reports with an ASSERT on Names
  // before asking for a time.
  double TimeOf(std::size_t i) const { return std::stod(reports.at(i).substr(reports.at(i).find('@') + 1)); }

  testing_support::GameHarness game;
  engine::GameObject* root = nullptr;
  engine::Animator* animator = nullptr;
  ShowHideACReceiver* receiver = nullptr;
  std::vector<std::string> reports;
  std::vector<rx::Subscription> subscriptions;
};

using V = std::vector<std::string>;

}  // namespace

// Whether the receiver wakes before or after the animator of its object, the entries are reported.
TEST_F(ShowHideRoot, ShowAndHideReportTheirEndAfterTheAnimationInEitherComponentOrder) {
  // Both passes share one fixture and one running clock, so times are compared with shownAt and
  // not with zero.
  for (const nlohmann::json& order :
       {nlohmann::json{kAnimator, kReceiver, kDispatcher}, nlohmann::json{kReceiver, kDispatcher, kAnimator}}) {
    SCOPED_TRACE(order.dump());
    reports.clear();
    Load(order);
    game.StepFrames(1);
    EXPECT_EQ(Names(), V{"HiddenStart"});

    const double shownAt = game.runtime().time().RealTime();
    receiver->ShowSet();
    EXPECT_EQ(Names(), V{"HiddenStart"});  // never from inside ShowSet
    game.AdvanceRealTime(1.0);
    ASSERT_EQ(Names(), (V{"HiddenStart", "Shown"}));
    // The entry may come no sooner than the 0.25 s the animation takes, and at most one frame of
    // 1/60 s later, because states advance only once per frame: the window is 0.25 to about 0.2667
    // s. The 1e-9 absorbs floating point error.
    EXPECT_GE(TimeOf(1) - shownAt, 0.25 - 1e-9);
    EXPECT_LE(TimeOf(1) - shownAt, 0.25 + 1.0 / 60.0 + 1e-9);

    receiver->HideSet();
    game.AdvanceRealTime(1.0);
    EXPECT_EQ(Names(), (V{"HiddenStart", "Shown", "Hidden"}));
    EXPECT_TRUE(animator->IsInState("Hidden"));
    // The next pass loads a new scene with a new dispatcher. Dropping the old subscriptions first
    // leaves exactly one listener per subject in that pass.
    for (auto& s : subscriptions) s.Dispose();
    subscriptions.clear();
  }
}

TEST_F(ShowHideRoot, ARootWithoutDispatcherAnimatesAndReportsNothing) {
  Load({kAnimator, kReceiver});
  game.StepFrames(1);
  receiver->ShowSet();
  game.AdvanceRealTime(1.0);
  EXPECT_TRUE(animator->IsInState("Shown"));
  EXPECT_FLOAT_EQ(animator->Alpha(), 1.0f);

  // A dispatcher added later is found at the next entry.
  Listen(root->AddComponent<ShowHideACDispatcher>());
  receiver->HideSet();
  game.AdvanceRealTime(1.0);
  // HiddenStart and Shown were entered while there was no dispatcher; they are not kept and
  // replayed, so Hidden is the only report.
  EXPECT_EQ(Names(), V{"Hidden"});
  EXPECT_EQ(game.log().Count(logging::Level::Error), 0u);
}

TEST_F(ShowHideRoot, ADestroyedDispatcherIsNoLongerTold) {
  Load({kAnimator, kReceiver, kDispatcher});
  receiver->ShowSet();
  game.AdvanceRealTime(1.0);
  ASSERT_EQ(Names(), (V{"HiddenStart", "Shown"}));
  // Destroys the component alone, not its object, so root, animator and receiver remain usable.
  // The frame stepped next lets the destruction take effect before HideSet leads to another entry.
  game.runtime().Destroy(*root->GetComponent<ShowHideACDispatcher>());
  game.StepFrames(1);
  receiver->HideSet();
  game.AdvanceRealTime(1.0);
  EXPECT_TRUE(animator->IsInState("Hidden"));
  EXPECT_EQ(Names(), (V{"HiddenStart", "Shown"}));
}

TEST_F(ShowHideRoot, EachTriggerCanBeSetReadAndCleared) {
  using R = ShowHideACReceiver;
  struct Ops {
    const char* trigger;
    std::function<void(R&)> set, reset;
    std::function<bool(const R&)> get;
  };
  const std::vector<Ops> table = {
      {"Hide", [](R& r) { r.HideSet(); }, [](R& r) { r.HideReset(); }, [](const R& r) { return r.HideGet(); }},
      {"Show", [](R& r) { r.ShowSet(); }, [](R& r) { r.ShowReset(); }, [](const R& r) { return r.ShowGet(); }},
      {"HideInstant", [](R& r) { r.HideInstantSet(); }, [](R& r) { r.HideInstantReset(); },
       [](const R& r) { return r.HideInstantGet(); }},
      {"ShowInstant", [](R& r) { r.ShowInstantSet(); }, [](R& r) { r.ShowInstantReset(); },
       [](const R& r) { return r.ShowInstantGet(); }},
  };
  Load({kAnimator, kReceiver, kDispatcher});
  // No frame runs inside this loop, so the animator gets no chance to consume a trigger between
  // setting and reading it. Each round resets its own trigger, which is why the check that the
  // other three are false holds in the next round.
  for (const Ops& ops : table) {
    SCOPED_TRACE(ops.trigger);
    EXPECT_FALSE(ops.get(*receiver));
    ops.set(*receiver);
    EXPECT_TRUE(ops.get(*receiver));
    EXPECT_TRUE(animator->GetBool(ops.trigger));  // the hash names that very trigger
    // ops refers to an element of table itself, so comparing addresses is enough to skip the
    // trigger under test.
    for (const Ops& other : table)
      if (&other != &ops) {
        EXPECT_FALSE(other.get(*receiver)) << other.trigger;
      }
    ops.reset(*receiver);
    EXPECT_FALSE(ops.get(*receiver));
    EXPECT_FALSE(animator->GetBool(ops.trigger));
  }
  EXPECT_EQ(ShowHideACReceiver::ShowHash, engine::Animator::StringToHash("Show"));
}

TEST_F(ShowHideRoot, WithoutAnAnimatorTheReceiverLogsOnceAndDoesNothing) {
  Load({kReceiver, kDispatcher});
  receiver->ShowSet();
  receiver->HideSet();
  EXPECT_FALSE(receiver->ShowGet());
  game.StepFrames(30);
  // The count is taken after three calls and 30 frames, so an error logged per call or per frame
  // would fail here.
  EXPECT_EQ(game.log().Count(logging::Level::Error), 1u);
  EXPECT_TRUE(reports.empty());
}
