// Bodies in the board's plane: forces and velocity writes, kinematic moves, the frame loop's
// fixed steps, repeatability, scene fields, layers and queries.

#include "PhysicsScene.hpp"

#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/physics/PolygonCollider.hpp"

#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine::testing {
namespace {

// Bodies move in x and z and turn about this axis. Height, y, takes no part in the simulation.
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

TEST(PlaneBodies, AnImpulseAlongATurnedForwardMovesTheBallInThePlaneKeepingItsHeightAndTilt) {
  PhysicsScene scene;
  Ball ball = scene.AddBall({0.0f, 0.5f, 0.0f});
  const glm::quat tilt = glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
  // A body in the plane can hold only a turn about up, so this tilt about x has to survive outside
  // the simulation and be joined with the body's turn after each step.
  ball.object->transform().SetRotation(tilt);
  // Set before the push, because the impulse is divided by the mass the body has at that moment.
  ball.body->SetMass(2.0f);
  const glm::quat turret = glm::angleAxis(glm::radians(90.0f), kUp);  // forward becomes +x
  ball.body->AddForce(turret * glm::vec3(0.0f, 0.0f, 1.0f) * 4.0f, ForceMode::Impulse);
  ball.body->SetAngularVelocity({0.0f, 1.0f, 0.0f});

  // Read before any step has run: an impulse must show in the velocity at once, not at the next
  // step.
  EXPECT_NEAR(ball.body->Velocity().x, 2.0f, 1e-5f) << "impulse 4 on mass 2";
  EXPECT_NEAR(ball.body->Velocity().z, 0.0f, 1e-5f);
  scene.Steps(50);  // 1 s

  const Transform& t = ball.object->transform();
  EXPECT_NEAR(t.Position().x, 2.0f, 1e-3f);
  EXPECT_FLOAT_EQ(t.Position().y, 0.5f);
  EXPECT_NEAR(t.Position().z, 0.0f, 1e-4f);
  // Turned by about one radian (less the default angular drag) about up, tilt kept.
  const float turned = glm::angle(t.Rotation() * glm::inverse(tilt));
  EXPECT_GT(turned, 0.9f);
  EXPECT_LT(turned, 1.0f);
  // The tilt is applied first and the turn about world up second, hence the order of the product.
  // Swapped, the ball would turn about its own tilted axis.
  const glm::quat expected = glm::angleAxis(turned, kUp) * tilt;
  // A quaternion and its negative are the same rotation, so the dot product may come out as 1 or
  // -1; the absolute value accepts both.
  EXPECT_NEAR(std::fabs(glm::dot(t.Rotation(), expected)), 1.0f, 1e-4f);
  EXPECT_GT(ball.body->AngularVelocity().y, 0.9f);
  EXPECT_LT(ball.body->AngularVelocity().y, 1.0f);
}

TEST(PlaneBodies, ATransformWriteByGameCodePutsADynamicBodyThereWithItsVelocityKept) {
  PhysicsScene scene;
  Ball ball = scene.AddBall({0.0f, 0.0f, 0.0f});
  ball.body->SetVelocity({1.0f, 0.0f, 0.0f});
  scene.Steps(5);
  ball.object->transform().SetPosition({-3.0f, 0.25f, 4.0f});
  scene.Steps(5);
  const glm::vec3 at = ball.object->transform().Position();
  // The 0.1 covered before the write is gone. From -3, five more steps at speed 1 add 5 * 0.02 =
  // 0.1, so the ball ends at -2.9.
  EXPECT_NEAR(at.x, -3.0f + 5.0f * kStep, 1e-4f);
  EXPECT_FLOAT_EQ(at.y, 0.25f);
  EXPECT_NEAR(at.z, 4.0f, 1e-5f);
  // Compared exactly: the body and the transform must report one and the same position, height
  // included.
  EXPECT_EQ(ball.body->Position(), at);
}

// One state of a body: prepare puts the ball into it after the ball has joined the world and
// before any write, and moves says whether the writes should then have an effect.
struct IgnoredWriteCase {
  const char* name;
  std::function<void(Ball&)> prepare;
  bool moves;
};
// GoogleTest finds this by argument type and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const IgnoredWriteCase& c, std::ostream* os) { *os << c.name; }

class VelocityWrites : public ::testing::TestWithParam<IgnoredWriteCase> {};

TEST_P(VelocityWrites, CountOnlyForADynamicSimulatedBodyInTheWorld) {
  PhysicsScene scene;
  Ball ball = scene.AddBall({0.0f, 0.0f, 0.0f});
  GetParam().prepare(ball);
  ball.body->SetVelocity({5.0f, 0.0f, 0.0f});
  ball.body->AddForce({0.0f, 0.0f, 5.0f}, ForceMode::Impulse);
  ball.body->AddForce({0.0f, 0.0f, 50.0f}, ForceMode::Force);
  scene.Steps(10);
  const glm::vec3 at = ball.object->transform().Position();
  if (GetParam().moves) {
    // A velocity of 5 over ten steps of 0.02 s covers 5 * 0.2 = 1 along x, so 0.9 leaves a margin.
    // Movement along z comes from the two forces alone.
    EXPECT_GT(at.x, 0.9f);
    EXPECT_GT(at.z, 0.9f);
  } else {
    // Exact zeros: an ignored write must leave no trace, neither a small drift nor a velocity that
    // is merely stored and reported back.
    EXPECT_EQ(at, glm::vec3(0.0f));
    EXPECT_EQ(ball.body->Velocity(), glm::vec3(0.0f));
  }
}

// The lambda at the end makes each case's name part of the test's name, so the names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Bodies, VelocityWrites,
    ::testing::Values(IgnoredWriteCase{"Dynamic", [](Ball&) {}, true},
                      IgnoredWriteCase{"Kinematic", [](Ball& b) { b.body->SetKinematic(true); }, false},
                      IgnoredWriteCase{"Static", [](Ball& b) { b.body->SetType(BodyType::Static); }, false},
                      IgnoredWriteCase{"NotSimulated", [](Ball& b) { b.body->SetSimulated(false); }, false},
                      IgnoredWriteCase{"Disabled", [](Ball& b) { b.body->SetEnabled(false); }, false},
                      IgnoredWriteCase{"Inactive", [](Ball& b) { b.object->SetActive(false); }, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Kinematic, ATurnedKinematicCarriesItsChildTriggerOntoABallAndPushesWhatIsInTheWay) {
  PhysicsScene scene;
  GameObject& hexagon = scene.runtime.CreateObject("Hexagon");
  auto& hexBody = hexagon.AddComponent<Rigidbody>();
  hexBody.SetKinematic(true);
  GameObject& slot = scene.runtime.CreateObject("Slot", &hexagon);
  slot.transform().SetLocalPosition({2.0f, 0.0f, 0.0f});
  auto& trigger = slot.AddComponent<BoxCollider>();
  trigger.SetSize({0.5f, 0.0f, 0.5f});
  trigger.SetTrigger(true);
  slot.AddComponent<Probe>();
  GameObject& paddle = scene.runtime.CreateObject("Paddle", &hexagon);
  paddle.transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
  paddle.AddComponent<BoxCollider>().SetSize({0.2f, 0.0f, 0.2f});
  // The slot has no body of its own, so its trigger belongs to the hexagon's body and is carried
  // round by it.
  EXPECT_EQ(trigger.AttachedRigidbody(), &hexBody);

  // A quarter turn about up takes local (2, 0, 0) to world (0, 0, -2), and (0, 0, 1) to (1, 0, 0).
  Ball waiting = scene.AddBall({0.0f, 0.0f, -2.0f}, 0.2f, "Waiting");
  // The paddle travels on a circle of radius 1 and stands at about (0.71, 0, 0.71) after 45
  // degrees, so this ball is in its way halfway through the turn.
  Ball inTheWay = scene.AddBall({0.7f, 0.0f, 0.7f}, 0.2f, "InTheWay");
  scene.Steps(3);
  // Before the turn the trigger is still at (2, 0, 0), far from the waiting ball. This makes sure
  // that a later entry comes from the turn.
  EXPECT_TRUE(ProbeOf(trigger).entered.empty());

  // Ten targets of 9 degrees more each, with one step after each, add up to the quarter turn. The
  // rotation is absolute, not an increment, so the angle is computed from i.
  for (int i = 1; i <= 10; ++i) {
    hexBody.MoveRotation(glm::angleAxis(glm::radians(9.0f * static_cast<float>(i)), kUp));
    scene.Steps(1);
  }
  // A step without a new target: the hexagon must rest at the quarter turn and not sweep on with
  // the speed of its last move.
  scene.Steps(1);
  EXPECT_NEAR(slot.transform().Position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(slot.transform().Position().z, -2.0f, 1e-4f);
  // Entering counts once, however long the overlap lasts. With 9 degrees to go the slot is about
  // 0.31 from the ball's centre, already within 0.25 + 0.2 = 0.45, so the two overlap over several
  // steps.
  ASSERT_EQ(ProbeOf(trigger).entered.size(), 1u);
  EXPECT_EQ(ProbeOf(trigger).entered[0], waiting.collider);
  EXPECT_FALSE(inTheWay.probe->hits.empty()) << "the sweeping paddle hit the ball";
  EXPECT_GT(glm::length(inTheWay.body->Velocity()), 0.1f);
  EXPECT_EQ(hexagon.transform().Position(), glm::vec3(0.0f)) << "a kinematic body is not moved by what it hits";
}

// A kinematic hexagon turns a paddle at local (radius, 0, 0) by `turnDegrees` past a ball that
// rests halfway along the paddle's path. Turned while no step ran (a pause), or too far for one
// step, it is put in its new place: sweeping it there in one step would fling the ball.
struct JumpCase {
  const char* name;
  bool paused;  // turned frame by frame at time scale 0, else at once between two steps
  float turnDegrees;
  float radius;
};
void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }

class KinematicJump : public ::testing::TestWithParam<JumpCase> {};

TEST_P(KinematicJump, AKinematicBodyTurnedWithoutStepsOrTooFarIsPutThereAndFlingsNothing) {
  const JumpCase& c = GetParam();
  // Gives the place of local (radius, 0, 0) after a turn about up. The minus sign on z follows the
  // turn's direction: at 90 degrees the point is at (0, 0, -radius).
  auto onPath = [&](float degrees) {
    const float a = glm::radians(degrees);
    return glm::vec3(c.radius * std::cos(a), 0.0f, -c.radius * std::sin(a));
  };
  PhysicsScene scene;
  GameObject& hexagon = scene.runtime.CreateObject("Hexagon");
  hexagon.AddComponent<Rigidbody>().SetKinematic(true);
  GameObject& paddle = scene.runtime.CreateObject("Paddle", &hexagon);
  paddle.transform().SetLocalPosition({c.radius, 0.0f, 0.0f});
  auto& box = paddle.AddComponent<BoxCollider>();
  box.SetSize({0.3f, 0.0f, 0.3f});
  // Halfway along, the ball touches the paddle at neither end. For 12 degrees at radius 3 it is
  // about 0.31 from the paddle's centre at the start and at the end, more than 0.15 + 0.1 = 0.25,
  // so only a sweep could hit it.
  Ball ball = scene.AddBall(onPath(c.turnDegrees / 2.0f), 0.1f);
  scene.Steps(2);

  if (c.paused) {
    scene.runtime.time().SetTimeScale(0.0);
    // Thirty frames turn the hexagon by 12 / 30 = 0.4 degrees each while no step runs, so the
    // whole turn is waiting when time starts again.
    for (int i = 1; i <= 30; ++i) {
      const float degrees = c.turnDegrees * static_cast<float>(i) / 30.0f;
      hexagon.transform().SetRotation(glm::angleAxis(glm::radians(degrees), kUp));
      scene.runtime.RunFrames(1);
    }
    scene.runtime.time().SetTimeScale(1.0);
    scene.runtime.RunFrames(6);
  } else {
    hexagon.transform().SetRotation(glm::angleAxis(glm::radians(c.turnDegrees), kUp));
    scene.Steps(3);
  }
  // Two steps ran before the turn. Without at least one after it, the checks below would pass with
  // nothing having been tried.
  ASSERT_GT(scene.world->StepCount(), 2);

  EXPECT_LT(glm::length(ball.body->Velocity()), 1e-3f) << "the ball was not flung";
  EXPECT_TRUE(ball.probe->hits.empty());
  const glm::vec3 end = onPath(c.turnDegrees);
  // Asks the physics world where the paddle is, while the next check asks the transform. Both must
  // agree on the end of the path.
  EXPECT_EQ(scene.world->OverlapPoint(end), &box) << "the paddle stands at its new place";
  EXPECT_NEAR(glm::length(paddle.transform().Position() - end), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Turns, KinematicJump,
                         ::testing::Values(JumpCase{"AfterAPause", true, 12.0f, 3.0f},
                                           JumpCase{"TooFarForOneStep", false, 90.0f, 1.0f}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A body's transform is moved by game code, and before any step a collider joins it on a child
// at local (2, 0, 0): the collider takes its place on the body from the transforms, so after
// the next step it stands where the child is.
struct LateJoinCase {
  const char* name;
  BodyType type;
  glm::vec3 moveTo;
  float turnDegrees;
};
void PrintTo(const LateJoinCase& c, std::ostream* os) { *os << c.name; }

class LateJoin : public ::testing::TestWithParam<LateJoinCase> {};

TEST_P(LateJoin, AColliderJoiningAfterItsBodysTransformMovedIsPlacedFromTheTransforms) {
  const LateJoinCase& c = GetParam();
  PhysicsScene scene;
  GameObject& hexagon = scene.runtime.CreateObject("Hexagon");
  auto& body = hexagon.AddComponent<Rigidbody>();
  body.SetType(c.type);
  // With a collider of its own and two steps behind it, the body is already settled in the world
  // before its transform is moved.
  hexagon.AddComponent<BoxCollider>().SetSize({0.2f, 0.0f, 0.2f});
  scene.Steps(2);

  hexagon.transform().SetPosition(c.moveTo);
  hexagon.transform().SetRotation(glm::angleAxis(glm::radians(c.turnDegrees), kUp));
  // No step runs between the transform writes above and this join, so the collider's place must
  // not be worked out from where the last step left the body.
  GameObject& slot = scene.runtime.CreateObject("Slot", &hexagon);
  slot.transform().SetLocalPosition({2.0f, 0.0f, 0.0f});
  auto& box = slot.AddComponent<BoxCollider>();
  box.SetSize({0.4f, 0.0f, 0.4f});
  ASSERT_EQ(box.AttachedRigidbody(), &body);
  scene.Steps(2);

  // For the case moved to (3, 0, -1) and turned by -60 degrees, the child's offset becomes (1, 0,
  // 1.73), so the box has to be found at about (4, 0, 0.73).
  const glm::vec3 at = slot.transform().Position();
  EXPECT_EQ(scene.world->OverlapPoint(at), &box) << "the collider stands where its object is";
  // The collider that joined late must not shift the body: the hexagon stays where game code put
  // it.
  EXPECT_NEAR(glm::length(hexagon.transform().Position() - c.moveTo), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, LateJoin,
    ::testing::Values(LateJoinCase{"KinematicTurned", BodyType::Kinematic, {0.0f, 0.0f, 0.0f}, 90.0f},
                      LateJoinCase{"KinematicMovedAndTurned", BodyType::Kinematic, {3.0f, 0.0f, -1.0f}, -60.0f},
                      LateJoinCase{"DynamicMovedAndTurned", BodyType::Dynamic, {-2.0f, 0.0f, 1.0f}, 135.0f}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(FrameLoop, StepsOnFixedGameTimeAndNotAtAll_AtTimeScaleZero) {
  PhysicsScene scene;
  Ball ball = scene.AddBall({0.0f, 0.0f, 0.0f});
  ball.body->SetVelocity({1.0f, 0.0f, 0.0f});
  scene.runtime.time().SetTimeScale(0.0);
  scene.runtime.RunFrames(30);
  // Frames do run at time scale zero, but they bring no game time, so not a single step may come
  // of them.
  EXPECT_EQ(scene.world->StepCount(), 0);
  EXPECT_EQ(ball.object->transform().Position(), glm::vec3(0.0f));

  scene.runtime.time().SetTimeScale(1.0);
  scene.runtime.RunFrames(30);  // half a second of game time
  const int64_t steps = scene.world->StepCount();
  // Half a second holds 0.5 / 0.02 = 25 steps. One fewer is accepted, since the summed frame times
  // may end just short of the last step.
  EXPECT_GE(steps, 24);
  EXPECT_LE(steps, 25);
  // The distance follows from the steps taken, not from the frames: 0.48 after 24 steps, 0.5 after
  // 25.
  EXPECT_NEAR(ball.object->transform().Position().x, static_cast<float>(steps) * kStep, 1e-4f);
}

TEST(SpeedLimit, ABodyMovesAtMostTheWorldsLargestSpeedAndBelowItAtItsOwn) {
  struct Case {
    float speed;
    float expectedPerStep;
  };
  // The slower case must keep its own speed and the faster one is cut to the limit, so one step
  // covers the smaller of speed and kMaxSpeed, times 0.02.
  for (const Case& c : {Case{0.9f * PhysicsWorld::kMaxSpeed, 0.9f * PhysicsWorld::kMaxSpeed * kStep},
                        Case{1.5f * PhysicsWorld::kMaxSpeed, PhysicsWorld::kMaxSpeed * kStep}}) {
    PhysicsScene scene;
    Ball ball = scene.AddBall({0.0f, 0.0f, 0.0f});
    ball.body->SetVelocity({c.speed, 0.0f, 0.0f});
    scene.Steps(1);
    EXPECT_NEAR(ball.object->transform().Position().x, c.expectedPerStep, 1e-3f) << "speed " << c.speed;
  }
}

// Builds a new scene on each call and derives every input from loop counters, with no clock or
// random source, so two calls differ only if the simulation itself does.
std::vector<glm::vec3> RunBusyBoard() {
  PhysicsScene scene;
  auto& fence = scene.runtime.CreateObject("Fence").AddComponent<EdgeCollider>();
  // The final true closes the line of points into a ring, an 8 by 8 square around the origin.
  fence.SetPoints({{-4.0f, -4.0f}, {4.0f, -4.0f}, {4.0f, 4.0f}, {-4.0f, 4.0f}}, true);
  fence.SetBounciness(0.9f);
  GameObject& spinner = scene.runtime.CreateObject("Spinner");
  spinner.AddComponent<Rigidbody>().SetKinematic(true);
  spinner.AddComponent<PolygonCollider>().SetPoints({{-1.5f, -0.2f}, {1.5f, -0.2f}, {1.5f, 0.2f}, {-1.5f, 0.2f}});
  std::vector<Ball> balls;
  for (int i = 0; i < 20; ++i) {
    // Seven steps of 0.9 rad make 6.3, slightly more than a full turn, so ball 7 starts about 0.04
    // from ball 0 and overlaps it. The board therefore also exercises pushing overlapping balls
    // apart, besides bounces and the spinner.
    const float a = static_cast<float>(i) * 0.9f;
    balls.push_back(scene.AddBall({2.5f * std::cos(a), 0.0f, 2.5f * std::sin(a)}, 0.2f));
    balls.back().collider->SetBounciness(0.8f);
    balls.back().body->AddForce({std::sin(a * 3.0f) * 6.0f, 0.0f, std::cos(a * 2.0f) * 6.0f}, ForceMode::Impulse);
  }
  for (int step = 0; step < 300; ++step) {
    // The angle is absolute and grows by 0.05 rad a step, so the spinner makes more than two full
    // turns in the 300 steps, which are 6 s.
    spinner.transform().SetRotation(glm::angleAxis(0.05f * static_cast<float>(step), kUp));
    scene.Steps(1);
  }
  std::vector<glm::vec3> out;
  for (const Ball& ball : balls) out.push_back(ball.object->transform().Position());
  return out;
}

TEST(Determinism, TheSameBoardGivesTheSamePositionsToTheLastBit) {
  const auto first = RunBusyBoard();
  const auto second = RunBusyBoard();
  // Compares each coordinate with plain equality. A tolerance would hide small differences that
  // grow with every further collision.
  EXPECT_EQ(first, second);
  float spread = 0.0f;
  for (const auto& p : first) {
    spread = std::max(spread, glm::length(p - first[0]));
    EXPECT_LT(std::fabs(p.x), 4.0f) << "no ball left the fence";
    EXPECT_LT(std::fabs(p.z), 4.0f);
  }
  EXPECT_GT(spread, 1.0f) << "the balls did move about";
}

TEST(NativeWorld, HoldsTheComponentsBodiesWhereTheStepPutThem) {
  PhysicsScene scene;
  Ball ball = scene.AddBall({1.0f, 0.0f, 2.0f});
  ball.body->SetVelocity({0.0f, 0.0f, 1.0f});
  scene.AddBox({-3.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f});
  scene.Steps(1);
  const b2World& native = scene.world->NativeWorld();
  ASSERT_EQ(native.GetBodyCount(), 2) << "the ball's body and the box's own static one";
  // The body is picked by its type, so the test does not depend on the order of the native list.
  // Taking the next one as the alternative works only because the count above is exactly two.
  const b2Body* dynamic =
      native.GetBodyList()->GetType() == b2_dynamicBody ? native.GetBodyList() : native.GetBodyList()->GetNext();
  EXPECT_EQ(dynamic->GetType(), b2_dynamicBody);
  EXPECT_FLOAT_EQ(dynamic->GetPosition().x, ball.object->transform().Position().x);
  // The native world is flat: its y is the board's z, and the board's height does not appear in
  // it.
  EXPECT_FLOAT_EQ(dynamic->GetPosition().y, ball.object->transform().Position().z);
  EXPECT_GT(dynamic->GetPosition().y, 2.0f) << "it moved in the step";
}

TEST(Layers, PairsTurnedOffNeitherTouchNorTriggerAndALayerChangeCountsAtTheNextStep) {
  PhysicsScene scene;
  scene.world->SetLayerCollision(3, 4, false);
  // Asked in the opposite order to the one it was set in: a pair of layers has no direction.
  EXPECT_FALSE(scene.world->LayersCollide(4, 3));
  EXPECT_TRUE(scene.world->LayersCollide(3, 3));
  Ball left = scene.AddBall({-1.0f, 0.0f, 0.0f});
  Ball right = scene.AddBall({1.0f, 0.0f, 0.0f});
  left.object->SetLayer(3);
  right.object->SetLayer(4);
  // Each ball covers 2 units in the 50 steps, so the two swap places and would have to meet in the
  // middle if their layers collided.
  left.body->SetVelocity({2.0f, 0.0f, 0.0f});
  right.body->SetVelocity({-2.0f, 0.0f, 0.0f});
  auto& gate = scene.AddBox({0.0f, 0.0f, 0.0f}, {0.2f, 0.0f, 0.2f}, true);
  // The gate shares layer 4 with the right ball. The left ball on layer 3 crosses it too, but that
  // pair is turned off.
  gate.gameObject().SetLayer(4);
  scene.Steps(50);
  EXPECT_TRUE(left.probe->hits.empty());
  EXPECT_NEAR(left.object->transform().Position().x, 1.0f, 1e-3f) << "passed straight through";
  EXPECT_EQ(ProbeOf(gate).entered.size(), 1u) << "only the ball on layer 4 triggers the layer-4 gate";

  // The balls now stand at each other's starting place, so the velocities are reversed to bring
  // them together again, this time both on layer 4.
  left.object->SetLayer(4);
  left.body->SetVelocity({-2.0f, 0.0f, 0.0f});
  right.body->SetVelocity({2.0f, 0.0f, 0.0f});
  scene.Steps(50);
  EXPECT_EQ(left.probe->hits.size(), 1u) << "now on the same layer, they meet";
  // Layers are the bits of a 32-bit mask, 0 to 31, so 32 is the first number to be refused.
  EXPECT_THROW(scene.world->SetLayerCollision(32, 0, false), std::out_of_range);
}

TEST(Queries, PointAndCircleFindLiveCollidersByLayerAndTriggerChoice) {
  PhysicsScene scene;
  auto& solid = scene.AddBox({0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 2.0f}, false, "Solid");
  auto& zone = scene.AddBox({0.5f, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f}, true, "Zone");
  zone.gameObject().SetLayer(5);
  Ball ball = scene.AddBall({3.0f, 7.0f, 0.0f});  // y plays no part

  // The point lies inside both boxes. No step has run in this test: queries must see colliders as
  // soon as they have joined.
  EXPECT_EQ(scene.world->OverlapPoint({0.5f, 0.0f, 0.0f}), &solid) << "the earlier joiner first";
  // This mask holds every layer but 0, which leaves out the solid box and lets the zone on layer 5
  // answer.
  EXPECT_EQ(scene.world->OverlapPoint({0.5f, 0.0f, 0.0f}, ~(1u << 0)), &zone);
  // The mask admits only the zone and the last argument refuses triggers, so nothing is left to
  // find.
  EXPECT_EQ(scene.world->OverlapPoint({0.5f, 0.0f, 0.0f}, 1u << 5, false), nullptr);
  EXPECT_EQ(scene.world->OverlapPoint({3.1f, -2.0f, 0.0f}), ball.collider);
  EXPECT_EQ(scene.world->OverlapPoint({5.0f, 0.0f, 5.0f}), nullptr);

  using List = std::vector<Collider*>;
  // The circle reaches from x = 0.9 to 3.1. Both boxes end at x = 1 and the ball begins at 2.75,
  // so all three are touched, and they are listed in the order they joined.
  EXPECT_EQ(scene.world->OverlapCircle({2.0f, 0.0f, 0.0f}, 1.1f), (List{&solid, &zone, ball.collider}));
  EXPECT_EQ(scene.world->OverlapCircle({2.0f, 0.0f, 0.0f}, 1.1f, ~0u, false), (List{&solid, ball.collider}));
  // Now it reaches only from 1.5 to 2.5, the gap between the boxes and the ball.
  EXPECT_EQ(scene.world->OverlapCircle({2.0f, 0.0f, 0.0f}, 0.5f), (List{}));
  ball.object->SetActive(false);
  // Switching the object off takes its collider out of the answers at once, without a step in
  // between.
  EXPECT_EQ(scene.world->OverlapCircle({2.0f, 0.0f, 0.0f}, 1.1f, ~0u, false), (List{&solid}));
}

// A collider whose object is scaled flat has no shape: it stays out of the world, says so, and
// comes back once it is rebuilt with a size.
TEST(Colliders, AColliderWithNoSizeIsNotInTheWorldWhetherItJoinsOrIsRebuiltSo) {
  PhysicsScene scene;
  auto& box = scene.AddBox({0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 2.0f});
  GameObject& flat = scene.runtime.CreateObject("Flat");
  // A zero scale along z leaves the box no area in the plane, whatever size is set on it.
  flat.transform().SetLocalScale({1.0f, 1.0f, 0.0f});
  auto& joinedFlat = flat.AddComponent<BoxCollider>();
  joinedFlat.SetSize({2.0f, 0.0f, 2.0f});
  EXPECT_TRUE(box.InWorld());
  EXPECT_FALSE(joinedFlat.InWorld()) << "joined without a shape";

  box.gameObject().transform().SetLocalScale({1.0f, 1.0f, 0.0f});
  box.SetSize({2.0f, 0.0f, 2.0f});  // rebuilt at its flat scale
  EXPECT_FALSE(box.InWorld()) << "rebuilt without a shape";
  // Both boxes are centred on this point, so an empty answer shows that neither the one that
  // joined flat nor the one rebuilt flat is left in the world.
  EXPECT_EQ(scene.world->OverlapPoint({0.0f, 0.0f, 0.0f}), nullptr);

  box.gameObject().transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  box.SetSize({2.0f, 0.0f, 2.0f});
  EXPECT_TRUE(box.InWorld()) << "rebuilt with a shape again";
  EXPECT_EQ(scene.world->OverlapPoint({0.0f, 0.0f, 0.0f}), &box);
}

// A crate with its own box and a lid, and an arm with its own body holding a hand; bodies come
// and go on the crate and the arm while an unrelated ball keeps its body. After each change
// every collider is on the nearest enabled body above it (or on none) and still in the world
// where it stands.
TEST(Colliders, EachColliderTakesTheNearestBodyAboveItAsBodiesComeAndGo) {
  PhysicsScene scene;
  GameObject& crate = scene.runtime.CreateObject("Crate");
  auto& crateBox = crate.AddComponent<BoxCollider>();
  crateBox.SetSize({0.5f, 0.0f, 0.5f});
  GameObject& lid = scene.runtime.CreateObject("Lid", &crate);
  lid.transform().SetLocalPosition({0.0f, 0.0f, 3.0f});
  auto& lidBox = lid.AddComponent<BoxCollider>();
  lidBox.SetSize({0.5f, 0.0f, 0.5f});
  GameObject& arm = scene.runtime.CreateObject("Arm", &crate);
  arm.transform().SetLocalPosition({3.0f, 0.0f, 0.0f});
  auto& armBody = arm.AddComponent<Rigidbody>();
  GameObject& hand = scene.runtime.CreateObject("Hand", &arm);
  hand.transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
  auto& handCircle = hand.AddComponent<CircleCollider>();
  handCircle.SetRadius(0.25f);
  Ball other = scene.AddBall({-5.0f, 0.0f, 0.0f}, 0.25f, "Other");
  // Filled in once the crate gains its body below; until then no collider of the crate can be
  // attached to it.
  Rigidbody* crateBody = nullptr;

  // The body expected for each collider after one change, null where no enabled body stands above
  // it.
  struct Expected {
    const char* after;
    Rigidbody* crate;
    Rigidbody* lid;
    Rigidbody* hand;
  };
  // Runs right after each change with no step in between, so the colliders must be moved to their
  // new body within the change itself. The hand is looked up at x = 4, the arm's 3 plus its own 1.
  auto check = [&](const Expected& e) {
    SCOPED_TRACE(e.after);
    EXPECT_EQ(crateBox.AttachedRigidbody(), e.crate);
    EXPECT_EQ(lidBox.AttachedRigidbody(), e.lid);
    EXPECT_EQ(handCircle.AttachedRigidbody(), e.hand);
    EXPECT_EQ(other.collider->AttachedRigidbody(), other.body);
    EXPECT_EQ(scene.world->OverlapPoint({0.0f, 0.0f, 0.0f}), &crateBox);
    EXPECT_EQ(scene.world->OverlapPoint({0.0f, 0.0f, 3.0f}), &lidBox);
    EXPECT_EQ(scene.world->OverlapPoint({4.0f, 0.0f, 0.0f}), &handCircle);
    EXPECT_EQ(scene.world->OverlapPoint({-5.0f, 0.0f, 0.0f}), other.collider);
  };

  check({"the start", nullptr, nullptr, &armBody});
  crateBody = &crate.AddComponent<Rigidbody>();
  check({"the crate gained a body", crateBody, crateBody, &armBody});
  // With the arm's body off, the search for the hand goes on upwards and ends at the crate's body.
  armBody.SetEnabled(false);
  check({"the arm's body went", crateBody, crateBody, crateBody});
  // No enabled body is left above the three colliders. They report none, yet must still be found
  // in the world at their places.
  crateBody->SetEnabled(false);
  check({"the crate's body went too", nullptr, nullptr, nullptr});
  armBody.SetEnabled(true);
  check({"the arm's body came back", nullptr, nullptr, &armBody});
  // The crate's body takes back its box and the lid but not the hand, because the arm's body is
  // nearer to it.
  crateBody->SetEnabled(true);
  check({"the crate's body came back", crateBody, crateBody, &armBody});
  // The same outcome as when the arm's body first went, reached through a different history: the
  // result may depend only on which bodies are enabled now.
  armBody.SetEnabled(false);
  check({"the arm's body went again", crateBody, crateBody, crateBody});
}

TEST(SceneFields, ReadEveryAuthoredFieldAndRejectBadOnes) {
  Runtime runtime;
  ComponentRegistry registry;
  RegisterEngineComponents(registry);
  GameObject& object = runtime.CreateObject("Authored");
  // The cast is unchecked and relies on the registry building the class that belongs to the name.
  auto& body = static_cast<Rigidbody&>(registry.Create("Rigidbody", object,
                                                       {{"bodyType", "Kinematic"},
                                                        {"mass", 2.5},
                                                        {"gravityScale", 0},
                                                        {"drag", 0.5},
                                                        {"angularDrag", 1},
                                                        {"simulated", false},
                                                        {"freezeRotation", true},
                                                        {"collisionDetection", "Continuous"}}));
  EXPECT_EQ(body.Type(), BodyType::Kinematic);
  EXPECT_FLOAT_EQ(body.Mass(), 2.5f);
  EXPECT_FLOAT_EQ(body.GravityScale(), 0.0f);
  EXPECT_FLOAT_EQ(body.Drag(), 0.5f);
  EXPECT_FALSE(body.Simulated());
  EXPECT_TRUE(body.FreezeRotation());
  EXPECT_EQ(body.Detection(), CollisionDetection::Continuous);
  auto& circle = static_cast<CircleCollider&>(registry.Create(
      "CircleCollider", object, {{"radius", 0.3}, {"isTrigger", true}, {"center", {1, 2}}, {"bounciness", 0.7}}));
  EXPECT_FLOAT_EQ(circle.Radius(), 0.3f);
  EXPECT_TRUE(circle.IsTrigger());
  // Two numbers are read as x and z, so {1, 2} becomes (1, 0, 2).
  EXPECT_EQ(circle.Center(), glm::vec3(1.0f, 0.0f, 2.0f));
  EXPECT_FLOAT_EQ(circle.Bounciness(), 0.7f);
  auto& box = static_cast<BoxCollider&>(registry.Create("BoxCollider", object, {{"size", {2, 9, 3}}}));
  // Of three numbers the middle one is height, which a flat collider drops: {2, 9, 3} becomes (2,
  // 0, 3).
  EXPECT_EQ(box.Size(), glm::vec3(2.0f, 0.0f, 3.0f));
  auto& edge = static_cast<EdgeCollider&>(
      registry.Create("EdgeCollider", object, {{"points", {{0, 0}, {1, 0}, {1, 1}}}, {"loop", true}}));
  EXPECT_EQ(edge.Points().size(), 3u);
  EXPECT_TRUE(edge.Loop());
  EXPECT_EQ(
      static_cast<PolygonCollider&>(registry.Create("PolygonCollider", object, {{"points", {{0, 0}, {1, 0}, {0, 1}}}}))
          .Points()
          .size(),
      3u);

  struct Bad {
    const char* type;
    nlohmann::json fields;
  };
  // Each entry breaks one rule: an unknown enum name, a value out of range, too few numbers or
  // points, a number where a boolean belongs. The unknown field weight must be refused as well, so
  // that a misspelt name does not pass unnoticed.
  const std::vector<Bad> bad = {
      {"Rigidbody", {{"bodyType", "Floating"}}},
      {"Rigidbody", {{"mass", 0}}},
      {"Rigidbody", {{"drag", -1}}},
      {"Rigidbody", {{"weight", 1}}},
      {"CircleCollider", {{"radius", 0}}},
      {"CircleCollider", {{"center", {1}}}},
      {"CircleCollider", {{"bounciness", 1.5}}},
      {"BoxCollider", {{"size", {1, -1}}}},
      {"PolygonCollider", {{"points", {{0, 0}, {1, 0}}}}},
      {"EdgeCollider", {{"points", {{0, 0}}}}},
      {"EdgeCollider", {{"loop", 1}}},
  };
  // Each entry gets an object of its own, so nothing a failed attempt leaves behind can affect the
  // next.
  for (const Bad& b : bad)
    EXPECT_THROW(registry.Create(b.type, runtime.CreateObject("Bad"), b.fields), ComponentRegistryError)
        << b.type << " " << b.fields.dump();
}

}  // namespace
}  // namespace engine::testing
