// The borders: each hit narrows a border, it gives way at its limit and lets balls through with
// their motion, and it grows back at every launch.

#include "gameplay/GameplayComponents.hpp"
#include "gameplay/borders/ColliderHealthScript.hpp"
#include "gameplay/borders/ExposeLastVelocityScript.hpp"
#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics/CircleCollider.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"
#include "platform/engine/physics/Rigidbody.hpp"

#include "support/RecordingLogSink.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Velmora::Scripts::Borders::ColliderHealthScript;
using Velmora::Scripts::Borders::ExposeLastVelocityScript;

// A border across the x axis at x = 0 (thin in x, long in z) and balls fired at it along +x.
class Borders : public ::testing::Test {
 protected:
  Borders() {
    engine::RegisterEngineComponents(registry);
    Velmora::Scripts::Game::RegisterComponents(registry);
  }

  // `ropeChild`: the collider sits on a child object "Rope" instead of the border's own.
  // `extra`: more authored fields.
  void Build(int32_t hitLimit, bool ropeChild = false, const nlohmann::json& extra = nlohmann::json::object()) {
    // The children exist before the script is created, because its fields name them: "Visual" and
    // "Rope", and "Effect" in the test that asks for a hit effect.
    engine::GameObject& object = runtime.CreateObject("Border");
    engine::GameObject& rope = ropeChild ? runtime.CreateObject("Rope", &object) : object;
    // Spans z from -3 to 3 and x from -0.1 to 0.1, so balls fired at z = -2 to 2 all meet it.
    rope.AddComponent<engine::BoxCollider>().SetSize({0.2f, 1.0f, 6.0f});
    engine::GameObject& visualObject = runtime.CreateObject("Visual", &object);
    // The length of 6 in x is what a regrow has to come back to; the wear shows only in z.
    visualObject.transform().SetLocalScale({6.0f, 1.0f, 1.0f});
    runtime.CreateObject("Effect", &object);
    nlohmann::json fields = {
        {"borderTransform", "Visual"}, {"initialWidth", 1.0}, {"widthMultiplier", 0.5}, {"hitLimit", hitLimit}};
    if (ropeChild) fields["borderCollider"] = "Rope";
    fields.update(extra);
    border = &static_cast<ColliderHealthScript&>(registry.Create("Velmora.ColliderHealthScript", object, fields));
    visual = &visualObject;
  }

  // Starts a ball at x = -1. It touches the border when its centre is at x = -0.3 (half the
  // thickness, 0.1, plus the radius, 0.2), which is 0.7 units or 0.14 s away at the default speed.
  // The returned body is valid only while the ball's object lives.
  engine::Rigidbody& Fire(float z, float speed = 5.0f) {
    engine::GameObject& ball = runtime.CreateObject("Ball");
    ball.transform().SetPosition({-1.0f, 0.0f, z});
    auto& body = ball.AddComponent<engine::Rigidbody>();
    auto& collider = ball.AddComponent<engine::CircleCollider>();
    collider.SetRadius(0.2f);
    collider.SetBounciness(1.0f);
    registry.Create("Velmora.ExposeLastVelocityScript", ball, {{"rb", ""}});
    body.SetVelocity({speed, 0.0f, 0.0f});
    return body;
  }

  glm::vec3 Scale() const { return visual->transform().LocalScale(); }

  engine::Runtime runtime{engine::RuntimeOptions{0.02}};
  engine::ComponentRegistry registry;
  std::shared_ptr<engine::PhysicsWorld> world = engine::PhysicsWorld::For(runtime);
  // Build points these at objects the runtime holds; after DestroyAllObjectsNow they dangle until
  // the next Build.
  ColliderHealthScript* border = nullptr;
  engine::GameObject* visual = nullptr;
};

TEST_F(Borders, EachHitNarrowsTheBorderUntilItGivesWayAndThenBallsPassWithTheirMotion) {
  Build(2);
  border->Launch();
  runtime.RunFrames(20);  // grown back
  EXPECT_FLOAT_EQ(Scale().x, 6.0f);
  EXPECT_FLOAT_EQ(Scale().z, 1.0f);

  engine::Rigidbody& first = Fire(-2.0f);
  runtime.RunFrames(30);
  EXPECT_EQ(border->HitCount(), 1);
  EXPECT_FLOAT_EQ(Scale().z, 0.5f);
  EXPECT_LT(first.Velocity().x, 0.0f) << "the standing border bounces the ball back";

  Fire(0.0f);
  runtime.RunFrames(30);
  EXPECT_EQ(border->HitCount(), 2);
  EXPECT_FLOAT_EQ(Scale().z, 0.0f);
  EXPECT_FALSE(border->BorderCollider()->Enabled());

  engine::Rigidbody& through = Fire(2.0f);
  runtime.RunFrames(40);
  EXPECT_GT(through.Position().x, 1.0f) << "a border that gave way lets the ball through";
  EXPECT_NEAR(through.Velocity().x, 5.0f, 1e-3f);

  border->Reset();  // the end of a game: the wear stays
  EXPECT_FALSE(border->BorderCollider()->Enabled());
  // Launch clears the hits and enables the collider at once; only the visible length starts from
  // zero and takes frames to return.
  border->Launch();
  EXPECT_EQ(border->HitCount(), 0);
  EXPECT_TRUE(border->BorderCollider()->Enabled());
  EXPECT_FLOAT_EQ(Scale().x, 0.0f) << "it grows back along its length";
  EXPECT_FLOAT_EQ(Scale().z, 1.0f) << "at full width";
  runtime.RunFrames(20);
  EXPECT_FLOAT_EQ(Scale().x, 6.0f);
}

// With a limit of 1, the first contact reported disables the collider, but the step has already
// worked out a bounce for the second ball too, so that ball has to get back the velocity it had
// before.
TEST_F(Borders, ABallReportedAfterTheBorderGaveWayInTheSameStepKeepsItsMotion) {
  Build(1);
  border->Launch();
  runtime.RunFrames(20);
  // Two balls reach the border in the same step: the first breaks it, the second goes on.
  engine::Rigidbody& a = Fire(-1.0f);
  engine::Rigidbody& b = Fire(1.0f);
  runtime.RunFrames(30);
  EXPECT_EQ(border->HitCount(), 1);
  EXPECT_FALSE(border->BorderCollider()->Enabled());
  // Which ball is reported first is left open, so the checks go by the faster and the slower one
  // instead of by a and b.
  const float fastest = std::max(a.Velocity().x, b.Velocity().x);
  const float slowest = std::min(a.Velocity().x, b.Velocity().x);
  EXPECT_NEAR(fastest, 5.0f, 1e-3f) << "the ball reported after the break took back its motion";
  EXPECT_LT(slowest, 0.0f) << "the ball that broke the border bounced";
}

// A hit that lands while the border grows back narrows it, and a border that gives way then
// stays at zero width: the regrow only lengthens it.
struct RegrowHitCase {
  const char* name;
  int32_t hitLimit;
  // Expected z scale: 0.5 after one hit of three, 0 when the single hit allowed is used up.
  float widthAfter;
  bool standing;
};

TEST_F(Borders, AHitDuringTheRegrowKeepsItsWearOnceTheBorderHasGrownBack) {
  for (const RegrowHitCase& c : {RegrowHitCase{"Narrowed", 3, 0.5f, true}, RegrowHitCase{"GaveWay", 1, 0.0f, false}}) {
    SCOPED_TRACE(c.name);
    Build(c.hitLimit);
    border->Launch();
    Fire(0.0f);
    // Goes frame by frame and stops at the hit, since a longer run could finish the regrow before
    // the length is checked. The cap of 30 keeps a ball that misses from looping for ever; the
    // assertion after it then fails.
    for (int frame = 0; frame < 30 && border->HitCount() == 0; ++frame) runtime.RunFrames(1);
    ASSERT_EQ(border->HitCount(), 1);
    EXPECT_LT(Scale().x, 6.0f) << "the hit came while the border was still growing back";
    runtime.RunFrames(30);
    EXPECT_FLOAT_EQ(Scale().x, 6.0f) << "grown back along its length";
    EXPECT_FLOAT_EQ(Scale().z, c.widthAfter);
    EXPECT_EQ(border->BorderCollider()->Enabled(), c.standing);
    // Clears the old border and ball out of the way before the next case builds its own at the
    // same place.
    runtime.DestroyAllObjectsNow();
  }
}

// The ball here touches "Rope", not the object that holds the script, so the hits must reach the
// script from another object's collider.
TEST_F(Borders, ABorderWhoseColliderSitsOnAnotherObjectWearsAndGivesWay) {
  Build(2, /*ropeChild=*/true);
  border->Launch();
  runtime.RunFrames(20);
  Fire(-2.0f);
  runtime.RunFrames(30);
  EXPECT_EQ(border->HitCount(), 1);
  EXPECT_FLOAT_EQ(Scale().z, 0.5f);
  Fire(2.0f);
  runtime.RunFrames(30);
  EXPECT_EQ(border->HitCount(), 2);
  EXPECT_FALSE(border->BorderCollider()->Enabled());
  EXPECT_FLOAT_EQ(Scale().z, 0.0f);
}

TEST_F(Borders, AHitEffectThatCannotBeMadeDoesNotKeepTheBorderStanding) {
  testing_support::RecordingLogSink log;
  // No scene manager runs here, so every clone of the hit effect fails.
  Build(1, false, {{"hitParticleTemplate", "Effect"}});
  border->Launch();
  runtime.RunFrames(20);
  Fire(0.0f);
  runtime.RunFrames(30);
  EXPECT_EQ(border->HitCount(), 1);
  EXPECT_FALSE(border->BorderCollider()->Enabled()) << "the border gave way";
  EXPECT_FLOAT_EQ(Scale().z, 0.0f);
  EXPECT_TRUE(log.Contains(logging::Level::Error, "scene manager")) << "the failed clone is logged";
}

TEST(BorderFields, BadAuthoredValuesAreRefused) {
  engine::Runtime runtime;
  engine::ComponentRegistry registry;
  engine::RegisterEngineComponents(registry);
  Velmora::Scripts::Game::RegisterComponents(registry);
  struct Case {
    const char* name;
    nlohmann::json fields;
  };
  // Field names go by exact spelling: "hitlimit" is not "hitLimit", and creation has to throw
  // rather than ignore it and use a default.
  for (const Case& c : std::vector<Case>{{"NoHits", {{"hitLimit", 0}}},
                                         {"NegativeWidth", {{"initialWidth", -1.0}}},
                                         {"UnknownField", {{"hitlimit", 3}}}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject& object = runtime.CreateObject("Border");
    EXPECT_ANY_THROW(registry.Create("Velmora.ColliderHealthScript", object, c.fields));
  }
}

}  // namespace
