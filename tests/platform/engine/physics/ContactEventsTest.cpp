// Bounces, collision-enter events and trigger enter/exit, and what callbacks may do to the
// world while it delivers them.

#include "PhysicsScene.hpp"
#include "support/RecordingLogSink.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace engine::testing {
namespace {

// A ball of radius 0.25 flies at 4 units/s along +x into a wall whose face is at x = 2.5.
struct BounceCase {
  const char* name;
  bool edge;  // an edge on x = 2.5, else a box 1 wide whose face is there
  float wallBounciness;
  float ballBounciness;
  float expectedSpeedBack;
};
void PrintTo(const BounceCase& c, std::ostream* os) { *os << c.name; }

class Bounce : public ::testing::TestWithParam<BounceCase> {};

TEST_P(Bounce, LeavesTheWallWithTheCombinedBouncinessAndTellsBothSidesOnce) {
  const BounceCase& c = GetParam();
  PhysicsScene scene;
  Collider* wall = c.edge ? static_cast<Collider*>(&scene.AddEdge({2.5f, -5.0f}, {2.5f, 5.0f}))
                          : static_cast<Collider*>(&scene.AddBox({3.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 10.0f}));
  wall->SetBounciness(c.wallBounciness);
  Ball ball = scene.AddBall({0.0f, 0.0f, 0.0f});
  ball.collider->SetBounciness(c.ballBounciness);
  ball.body->SetVelocity({4.0f, 0.0f, 0.0f});

  scene.Steps(100);  // 2 s: one hit after about 0.56 s

  EXPECT_NEAR(ball.body->Velocity().x, -c.expectedSpeedBack, 0.02f);
  EXPECT_NEAR(ball.body->Velocity().z, 0.0f, 1e-4f);
  ASSERT_EQ(ball.probe->hits.size(), 1u);
  const Collision& hit = ball.probe->hits[0];
  EXPECT_EQ(hit.collider, wall);
  EXPECT_EQ(hit.gameObject, &wall->gameObject());
  EXPECT_NEAR(hit.point.x, 2.5f, 0.02f) << "the first contact point lies on the wall's face";
  EXPECT_NEAR(hit.point.z, 0.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f) << "the normal points from the wall towards the ball";
  EXPECT_NEAR(hit.relativeVelocity.x, 4.0f, 1e-3f) << "the ball's velocity before the bounce, against a still wall";

  const Probe& wallProbe = ProbeOf(*wall);
  ASSERT_EQ(wallProbe.hits.size(), 1u);
  EXPECT_EQ(wallProbe.hits[0].collider, ball.collider);
  EXPECT_NEAR(wallProbe.hits[0].normal.x, 1.0f, 1e-4f);
  EXPECT_NEAR(wallProbe.hits[0].relativeVelocity.x, -4.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Walls, Bounce,
                         ::testing::Values(BounceCase{"BoxElastic", false, 1.0f, 0.0f, 4.0f},
                                           BounceCase{"BoxHalf", false, 0.5f, 0.0f, 2.0f},
                                           BounceCase{"EdgeMostly", true, 0.8f, 0.0f, 3.2f},
                                           BounceCase{"EdgeDead", true, 0.0f, 0.0f, 0.0f},
                                           BounceCase{"TheBallsBouncinessWins", false, 0.0f, 0.6f, 2.4f}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(CollisionEnter, FiresOncePerContactNotWhileTouchingAndAgainAfterASeparation) {
  PhysicsScene scene;
  auto& wall = scene.AddBox({3.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 10.0f});
  Ball ball = scene.AddBall({2.0f, 0.0f, 0.0f});
  for (int i = 0; i < 40; ++i) {  // pressed against the wall for most of these steps
    ball.body->AddForce({5.0f, 0.0f, 0.0f});
    scene.Steps(1);
  }
  EXPECT_EQ(ball.probe->hits.size(), 1u);
  EXPECT_EQ(ProbeOf(wall).hits.size(), 1u);

  ball.body->SetVelocity({-3.0f, 0.0f, 0.0f});
  scene.Steps(10);
  ball.body->SetVelocity({3.0f, 0.0f, 0.0f});
  scene.Steps(20);
  EXPECT_EQ(ball.probe->hits.size(), 2u);
}

TEST(CollisionEnter, ACornerOfOneColliderIsOneContactThoughItTouchesTwoOfItsSegments) {
  PhysicsScene scene;
  auto& fence = scene.AddEdge({0.0f, 0.0f}, {1.0f, 0.0f});
  fence.SetPoints({{-2.0f, -2.0f}, {2.0f, -2.0f}, {2.0f, 2.0f}, {-2.0f, 2.0f}}, true);
  Ball ball = scene.AddBall({0.0f, 0.0f, 0.0f});
  ball.body->SetVelocity({3.0f, 0.0f, 3.0f});  // straight into the (2, 2) corner
  scene.Steps(40);
  EXPECT_EQ(ball.probe->hits.size(), 1u);
  EXPECT_EQ(ProbeOf(fence).hits.size(), 1u);
}

// A ball of radius 0.25 moves along +x from x = 0 at `speed` past a trigger box 10 deep
// along z; with a 0.02 s step it is at x = speed * 0.02 * n after step n.
struct CrossingCase {
  const char* name;
  float speed;
  float triggerX, triggerWidth, triggerZ;
  int enterStep;  // 0: never
  int exitStep;
};
void PrintTo(const CrossingCase& c, std::ostream* os) { *os << c.name; }

class TriggerCrossing : public ::testing::TestWithParam<CrossingCase> {};

TEST_P(TriggerCrossing, EntersAndExitsInTheStepItHappens) {
  const CrossingCase& c = GetParam();
  PhysicsScene scene;
  auto& trigger = scene.AddBox({c.triggerX, 0.0f, c.triggerZ}, {c.triggerWidth, 0.0f, 10.0f}, true);
  Ball ball = scene.AddBall({0.0f, 0.0f, 0.0f});
  ball.body->SetVelocity({c.speed, 0.0f, 0.0f});

  int step = 0;
  std::vector<std::string> heard;  // "<step> <what>", in delivery order
  auto sub1 = trigger.TriggerEnters().Subscribe([&](Collider* other) {
    EXPECT_EQ(other, ball.collider);
    heard.push_back(std::to_string(step) + " enter");
  });
  auto sub2 = trigger.TriggerExits().Subscribe([&](Collider* other) {
    EXPECT_EQ(other, ball.collider);
    heard.push_back(std::to_string(step) + " exit");
  });
  for (step = 1; step <= 80; ++step) scene.Steps(1);

  std::vector<std::string> expected;
  if (c.enterStep) expected = {std::to_string(c.enterStep) + " enter", std::to_string(c.exitStep) + " exit"};
  EXPECT_EQ(heard, expected);
  // The ball's side hears it as well.
  EXPECT_EQ(ball.probe->entered.size(), c.enterStep ? 1u : 0u);
  if (c.enterStep) {
    EXPECT_EQ(ball.probe->entered[0], &trigger);
  }
  EXPECT_EQ(ProbeOf(trigger).entered.size(), c.enterStep ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Paths, TriggerCrossing,
                         ::testing::Values(
                             // 0.1 per step; the ball overlaps [4.5, 5.5] while 4.25 < x < 5.75: steps 43 to 57.
                             CrossingCase{"Slow", 5.0f, 5.0f, 1.0f, 0.0f, 43, 58},
                             // 1 per step; overlaps [5.45, 5.55] only for 5.2 < x < 5.8, which it jumps over from
                             // step 5 (x = 5) to step 6 (x = 6): entered and left within step 6.
                             CrossingCase{"ThroughAThinTriggerInOneStep", 50.0f, 5.5f, 0.1f, 0.0f, 6, 6},
                             // Passes 0.25 beside the trigger's near side.
                             CrossingCase{"Beside", 5.0f, 5.0f, 1.0f, 5.5f, 0, 0}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(TriggerEnter, ABodyEnablingInsideATriggerEntersAtTheNextStepAndLeavingTheWorldEndsWithoutExit) {
  PhysicsScene scene;
  auto& trigger = scene.AddBox({0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 2.0f}, true);
  int exits = 0;
  auto sub = trigger.TriggerExits().Subscribe([&](Collider*) { ++exits; });
  Ball ball = scene.AddBall({0.0f, 0.0f, 0.0f});
  EXPECT_TRUE(ProbeOf(trigger).entered.empty());
  scene.Steps(1);
  EXPECT_EQ(ProbeOf(trigger).entered.size(), 1u);
  scene.Steps(5);
  EXPECT_EQ(ProbeOf(trigger).entered.size(), 1u) << "staying inside is no new entry";

  ball.object->SetActive(false);
  scene.Steps(2);
  EXPECT_EQ(exits, 0);
  ball.object->SetActive(true);
  scene.Steps(1);
  EXPECT_EQ(ProbeOf(trigger).entered.size(), 2u) << "back in the world, it enters again";
}

// One ball enters two capture triggers side by side in the same step. Each trigger captures
// what enters it (takes the ball out of play). The ball hears its entry before the trigger does,
// and once the first capture took it out of play the second trigger does not hear it.
struct CaptureCase {
  const char* name;
  bool destroy;  // the capture destroys the ball, else deactivates it
};
void PrintTo(const CaptureCase& c, std::ostream* os) { *os << c.name; }

class TwoTriggers : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(TwoTriggers, TheBallSideHearsFirstAndABallTakenOutOfPlayIsNotCapturedAgain) {
  PhysicsScene scene;
  auto& left = scene.AddBox({1.0f, 0.0f, -0.3f}, {0.4f, 0.0f, 0.5f}, true, "Left");
  auto& right = scene.AddBox({1.0f, 0.0f, 0.3f}, {0.4f, 0.0f, 0.5f}, true, "Right");
  Ball ball = scene.AddBall({0.0f, 0.0f, 0.0f});
  ball.body->SetVelocity({5.0f, 0.0f, 0.0f});

  std::vector<std::string> heard;
  ball.probe->onEnter = [&](Collider& trigger) { heard.push_back("ball in " + trigger.gameObject().Name()); };
  std::vector<rx::Subscription> watches;
  for (BoxCollider* trigger : {&left, &right})
    watches.push_back(trigger->TriggerEnters().Subscribe([&, trigger](Collider* other) {
      heard.push_back(trigger->gameObject().Name() + " captures");
      if (GetParam().destroy)
        scene.runtime.Destroy(other->gameObject());
      else
        other->gameObject().SetActive(false);
    }));
  while (heard.empty() && scene.world->StepCount() < 50) scene.Steps(1);

  EXPECT_EQ(heard, (std::vector<std::string>{"ball in Left", "Left captures"}));
  EXPECT_EQ(ProbeOf(right).entered.size(), 0u);
  for (auto& watch : watches) watch.Dispose();
}

INSTANTIATE_TEST_SUITE_P(Captures, TwoTriggers,
                         ::testing::Values(CaptureCase{"Deactivated", false}, CaptureCase{"Destroyed", true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Callbacks, ChangesRequestedWhileDeliveringApplyAfterTheStep) {
  PhysicsScene scene;
  scene.AddBox({3.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 10.0f});
  Ball ball = scene.AddBall({2.0f, 0.0f, 0.0f});
  ball.body->SetVelocity({2.0f, 0.0f, 0.0f});
  std::optional<glm::vec3> before, after;
  bool busy = false;
  ball.probe->onHit = [&](const Collision&) {
    busy = scene.world->Busy();
    before = ball.body->Velocity();
    ball.body->SetVelocity({0.0f, 0.0f, 3.0f});
    after = ball.body->Velocity();
  };
  while (!before && scene.world->StepCount() < 50) scene.Steps(1);
  ASSERT_TRUE(before);
  EXPECT_TRUE(busy);
  EXPECT_EQ(*after, *before) << "inside the delivery the body is still as the step left it";
  EXPECT_EQ(ball.body->Velocity(), glm::vec3(0.0f, 0.0f, 3.0f)) << "applied once the step is over";
  const glm::vec3 at = ball.object->transform().Position();
  scene.Steps(1);
  EXPECT_NEAR(ball.object->transform().Position().z - at.z, 3.0f * kStep, 1e-5f);
}

TEST(Callbacks, EveryReportOfTheStepArrivesAfterAColliderWentOffAndADestroyInACallbackIsSafe) {
  PhysicsScene scene;
  auto& wall = scene.AddBox({3.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 10.0f});
  wall.SetBounciness(1.0f);
  Ball first = scene.AddBall({0.0f, 0.0f, -2.0f}, 0.25f, "First");
  Ball second = scene.AddBall({0.0f, 0.0f, 2.0f}, 0.25f, "Second");
  Ball third = scene.AddBall({0.0f, 0.0f, 0.0f}, 0.25f, "Third");
  for (Ball* ball : {&first, &second, &third}) ball->body->SetVelocity({4.0f, 0.0f, 0.0f});
  // All three reach the wall in the same step. The wall hears the first ball first (it joined
  // the world first): it gives way, destroys that ball and switches the second one off.
  std::vector<bool> wallOnWhenHeard;
  ProbeOf(wall).onHit = [&](const Collision& hit) {
    wallOnWhenHeard.push_back(wall.Enabled());
    if (hit.collider != first.collider) return;
    wall.SetEnabled(false);
    scene.runtime.Destroy(*first.object);
    second.object->SetActive(false);
  };
  while (ProbeOf(wall).hits.empty() && scene.world->StepCount() < 50) scene.Steps(1);

  ASSERT_EQ(ProbeOf(wall).hits.size(), 3u) << "the reports of that step all arrive";
  EXPECT_EQ(ProbeOf(wall).hits[0].collider, first.collider);
  EXPECT_EQ(wallOnWhenHeard, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(first.probe->hits.size(), 1u) << "the destroy waits for the end of the frame";
  EXPECT_TRUE(second.probe->hits.empty()) << "an inactive object hears nothing";
  EXPECT_EQ(third.probe->hits.size(), 1u);
  EXPECT_FALSE(wall.InWorld()) << "switched off once the step was over";
  EXPECT_FALSE(second.collider->InWorld());

  scene.runtime.Step();  // the end of frame deletes the first ball
  EXPECT_EQ(scene.world->ColliderCount(), 1u) << "only the third ball is left in the world";
  third.body->SetVelocity({4.0f, 0.0f, 0.0f});
  scene.Steps(50);
  EXPECT_GT(third.object->transform().Position().x, 4.0f) << "with the wall gone, the third ball goes through";
  EXPECT_EQ(third.probe->hits.size(), 1u);
}

TEST(Callbacks, AThrowingHandlerIsLoggedAndTheOthersStillHearTheEvent) {
  testing_support::RecordingLogSink errors;
  PhysicsScene scene;
  auto& wall = scene.AddBox({3.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 10.0f});
  wall.SetBounciness(1.0f);
  Ball ball = scene.AddBall({2.0f, 0.0f, 0.0f});
  ball.body->SetVelocity({3.0f, 0.0f, 0.0f});
  int heardBySubscriber = 0;
  auto sub = ball.collider->CollisionEnters().Subscribe([&](const Collision&) { throw std::runtime_error("boom"); });
  auto sub2 = ball.collider->CollisionEnters().Subscribe([&](const Collision&) { ++heardBySubscriber; });
  ball.probe->onHit = [](const Collision&) { throw std::runtime_error("bang"); };
  scene.Steps(30);

  EXPECT_EQ(heardBySubscriber, 1);
  EXPECT_EQ(ball.probe->hits.size(), 1u);
  EXPECT_EQ(ProbeOf(wall).hits.size(), 1u);
  EXPECT_LT(ball.body->Velocity().x, -2.9f) << "the step went on and the ball bounced";
  const auto lines = errors.Texts(logging::Level::Error);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("boom"), std::string::npos);
  EXPECT_NE(lines[1].find("bang"), std::string::npos);
}

}  // namespace
}  // namespace engine::testing
