// Objects made at run time: prefabs from assets/prefabs and clones of authored objects. Both
// are rebuilt from authored data and injected from the scene's container.

#include "SceneTestSupport.hpp"

#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/media/ParticleSystem.hpp"

#include <gtest/gtest.h>

namespace engine::scene_test {
namespace {

using Strings = std::vector<std::string>;

// Objects made while a scene runs are checked for three things: they come from authored data, get
// their services from the scene's container, and wake inside the Instantiate call but start in the
// next frame. The fixture writes a prefab and two scenes for each test; "Play" installs the
// Service that Counter needs and "Bare" does not. Probe components note their life in the journal
// under their label, which lets a test compare the exact order. A scene must be loaded before
// Instantiate, and a Step is needed before starts and removals show.
class Instantiate : public SceneFixture {
 protected:
  Instantiate() {
    Write("prefabs/ball.json", R"({"name": "Ball", "components": [
        {"type": "Counter", "fields": {"hits": 3}}, {"type": "Probe", "fields": {"label": "ball"}}],
        "children": [{"name": "Glow", "components": [{"type": "Probe", "fields": {"label": "glow"}}]}]})");
    WriteScenes({{"play.json", R"({"name": "Play", "installers": ["Services"], "objects": [
                    {"name": "Holder"},
                    {"name": "Original", "components": [{"type": "Counter", "fields": {"hits": 5}}],
                     "children": [{"name": "Part", "active": false}]},
                    {"prefab": "ball", "name": "PlacedBall", "transform": {"position": [1, 0, 0]}}]})"},
                 {"bare.json", R"({"name": "Bare", "objects": [{"name": "Holder"}]})"}});
  }
};

TEST_F(Instantiate, PrefabIsInjectedWokenAtOnceAndStartedNextFrame) {
  scenes->LoadSceneNow("Play");
  runtime->Step();
  // The scene's own PlacedBall comes from the same prefab and has noted the same labels, so those
  // entries are dropped first.
  journal.clear();

  GameObject& ball = scenes->Instantiate("ball", runtime->Find("Holder"));
  // Marks the return from Instantiate: entries before it were made inside the call, those after it
  // by the step.
  Note("#");
  runtime->Step();

  // Each phase covers the whole tree before the next begins: fields, then injection, then Awake
  // and OnEnable object by object, parent first.
  EXPECT_EQ(journal,
            (Strings{"ball.Fields", "glow.Fields", "ball.Inject", "glow.Inject", "ball.Awake(service)", "ball.OnEnable",
                     "glow.Awake(service)", "glow.OnEnable", "#", "ball.Start", "glow.Start"}));
  EXPECT_EQ(ball.Path(), "Holder/Ball");
  Counter& counter = *ball.GetComponent<Counter>();
  EXPECT_EQ(counter.hits, 3);
  EXPECT_EQ(counter.service, &scenes->Container().Resolve<Service>());
}

TEST_F(Instantiate, CloneIsRebuiltFromAuthoredDataNotFromRunTimeState) {
  scenes->LoadSceneNow("Play");
  runtime->Step();
  GameObject& original = *runtime->Find("Original");
  // Four kinds of run-time change follow: a field, an injected pointer, a child's active state and
  // an added component. The clone must show none of them.
  original.GetComponent<Counter>()->hits = 99;
  original.GetComponent<Counter>()->service = nullptr;
  runtime->Find("Original/Part")->SetActive(true);
  original.AddComponent<PlayButton>();

  GameObject& clone = scenes->Instantiate(original);
  EXPECT_NE(&clone, &original);
  EXPECT_EQ(clone.Name(), "Original");
  EXPECT_EQ(clone.Parent(), nullptr);
  EXPECT_EQ(clone.GetComponent<Counter>()->hits, 5);
  EXPECT_EQ(clone.GetComponent<Counter>()->service, &scenes->Container().Resolve<Service>()) << "injected";
  EXPECT_EQ(clone.GetComponent<PlayButton>(), nullptr) << "added at run time, not authored";
  ASSERT_EQ(clone.ChildCount(), 1u);
  EXPECT_FALSE(clone.Child(0).ActiveSelf());

  // A placed prefab clones with the overrides of its placement; a clone clones like its source.
  GameObject& placed = scenes->Instantiate(*runtime->Find("PlacedBall"), runtime->Find("Holder"));
  EXPECT_EQ(placed.Path(), "Holder/PlacedBall");
  // The position comes from the placement in the scene, the 3 hits below from the prefab.
  EXPECT_FLOAT_EQ(placed.transform().LocalPosition().x, 1.0f);
  EXPECT_EQ(placed.GetComponent<Counter>()->hits, 3);
  GameObject& second = scenes->Instantiate(clone);
  EXPECT_EQ(second.GetComponent<Counter>()->hits, 5);
}

TEST_F(Instantiate, RefusesWhatItCannotBuild) {
  // Has to come before LoadSceneNow, as it tests the state without a scene.
  EXPECT_THROW(scenes->Instantiate("ball"), std::logic_error) << "no scene loaded";

  scenes->LoadSceneNow("Play");
  // An object built by code has no authored data to rebuild it from.
  GameObject& madeByCode = runtime->CreateObject("ByCode");
  EXPECT_FALSE(scenes->IsAuthored(madeByCode));
  EXPECT_THROW(scenes->Instantiate(madeByCode), std::invalid_argument);
  try {
    scenes->Instantiate("cheese");
    ADD_FAILURE() << "a missing prefab was instantiated";
  } catch (const SceneLoadError& error) {
    EXPECT_NE(std::string(error.what()).find("prefabs/cheese.json"), std::string::npos) << error.what();
  }

  // The bare scene binds no Service, which the ball's Counter needs: the ball never wakes and
  // is gone at the end of the frame.
  scenes->LoadSceneNow("Bare");
  journal.clear();
  EXPECT_THROW(scenes->Instantiate("ball"), di::ResolutionError);
  // The failed ball is removed only when the frame ends, so the lookups below need this step.
  runtime->Step();
  // Both probes got as far as injection; no Awake or OnEnable follows.
  EXPECT_EQ(journal, (Strings{"ball.Fields", "glow.Fields", "ball.Inject", "glow.Inject"}));
  EXPECT_EQ(runtime->Find("Ball"), nullptr);
  // The one root left is the scene's own Holder.
  EXPECT_EQ(runtime->scene().RootCount(), 1u);
}

// Effects are cloned for each hit; a one-shot one must go by itself, a looping one must stay.
TEST_F(Instantiate, AOneShotEffectWithStopActionDestroyGoesTheFrameItsLastParticleDies) {
  // Makes the ParticleSystem type known to the loader, so it must precede loading the scene.
  RegisterEngineComponents(components);
  // Each of the others departs from "Hit" in what decides its end: "Smoke" loops, "Idle" never
  // plays and "Kept" has no stop action.
  WriteScenes({{"fx.json", R"({"name": "Fx", "objects": [
      {"name": "Hit", "components": [{"type": "ParticleSystem", "fields": {"loop": false, "duration": 0.1,
          "emissionRate": 60, "startLifetime": 0.25, "stopAction": "Destroy"}}]},
      {"name": "Smoke", "components": [{"type": "ParticleSystem", "fields": {"loop": true,
          "emissionRate": 60, "startLifetime": 0.25, "stopAction": "Destroy"}}]},
      {"name": "Idle", "components": [{"type": "ParticleSystem", "fields": {"playOnAwake": false,
          "stopAction": "Destroy"}}]},
      {"name": "Kept", "components": [{"type": "ParticleSystem", "fields": {"loop": false, "duration": 0.1,
          "emissionRate": 60, "startLifetime": 0.25}}]}]})"}});
  scenes->LoadSceneNow("Fx");
  // A handle turns false once its object is destroyed, where a plain reference would dangle.
  const Handle<GameObject> hit(scenes->Instantiate(*runtime->Find("Hit")));
  const Handle<GameObject> smoke(scenes->Instantiate(*runtime->Find("Smoke")));
  const Handle<GameObject> idle(scenes->Instantiate(*runtime->Find("Idle")));
  const Handle<GameObject> kept(scenes->Instantiate(*runtime->Find("Kept")));

  std::size_t lastCount = 0;
  int frames = 0;
  // The limit of 120 frames ends the loop even if the effect never goes.
  while (hit && frames < 120) {
    // Read before the step, so after the loop it holds the count from just before the object went.
    lastCount = hit->GetComponent<ParticleSystem>()->ParticleCount();
    runtime->Step();
    ++frames;
  }
  EXPECT_FALSE(hit) << "the one-shot clone is still there after " << frames << " frames";
  EXPECT_GT(lastCount, 0u) << "it outlived its last particle by more than a frame";
  // Emitting for 0.1 s and living for 0.25 s makes 0.35 s, or 21 frames of 1/60 s; the bound
  // leaves one frame to spare.
  EXPECT_GE(frames, 20) << "it went before its particles' lives were over";

  runtime->RunFrames(60);
  // ASSERT rather than EXPECT, because the next line dereferences the handle.
  ASSERT_TRUE(smoke) << "a looping effect never ends by itself";
  EXPECT_GT(smoke->GetComponent<ParticleSystem>()->ParticleCount(), 0u);
  EXPECT_TRUE(idle) << "an effect that never played has not stopped";
  ASSERT_TRUE(kept) << "without the stop action the object stays";
  EXPECT_EQ(kept->GetComponent<ParticleSystem>()->ParticleCount(), 0u);
  EXPECT_FALSE(runtime->Find("Hit")) << "the authored original, a one-shot too, went as well";

  // Passing true clears the living particles as well, so one step is enough for the stop action to
  // take effect.
  smoke->GetComponent<ParticleSystem>()->Stop(true);
  runtime->Step();
  EXPECT_FALSE(smoke) << "a looping effect stopped and cleared goes too";
}

}  // namespace
}  // namespace engine::scene_test
