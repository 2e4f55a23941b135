// Cost of one fixed physics step on a full board, headless.
//   StepFullBoard: 30 balls in flight, 7 spinning hexagons (a kinematic body each, with 6 slot
//   triggers and 6 slot walls), 12 borders fencing the board, through our components.
//   StepBareBox2dBoard: the same board written directly against Box2D, stepped the same way:
//   what the simulation itself costs. The board step should stay within 1.25 times it.
//
// Each benchmark also reports `allocs/step`, counted by the replaced global operator new over
// the timed loop, after a warm-up in which the buffers reach their working size: a step in
// steady state must not allocate. (Box2D's own block allocator takes its memory with malloc,
// which the counter does not see; it keeps and reuses it.)

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/Time.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics/CircleCollider.hpp"
#include "platform/engine/physics/EdgeCollider.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"
#include "platform/engine/physics/Rigidbody.hpp"
#include "support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr float kTau = 6.2831853f;
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// Both boards are measured over the same stretch of play (the balls slow down as they meet,
// so the cost of a step drifts over a long run): kWarmUpSteps, then kMeasuredSteps timed.
constexpr int kWarmUpSteps = 500;
constexpr int kMeasuredSteps = 5000;

// The board, in the plane: world (x, z) is plane (x, y), a turn by a about up is a plane angle
// of -a.
constexpr int kBorders = 12;
constexpr float kBorderRing = 9.0f;
constexpr int kHexagons = 7;
constexpr float kHexagonRing = 5.0f;
constexpr int kBalls = 30;
constexpr float kBallRadius = 0.2f;

float BorderAngle(int i) { return kTau * static_cast<float>(i) / kBorders; }
float HexagonAngle(int h) { return kTau * static_cast<float>(h) / kHexagons; }
float SlotAngle(int s) { return kTau * static_cast<float>(s) / 6.0f; }
float BallAngle(int i) { return kTau * static_cast<float>(i) / kBalls; }
float BallRing(int i) { return i % 2 == 0 ? 2.2f : 7.5f; }
glm::vec2 BallVelocity(int i) {
  const float a = BallAngle(i);
  return {8.0f * std::cos(a * 3.0f), 8.0f * std::sin(a * 5.0f)};
}
// Hexagon h turns by this much per step about up (even ones one way, odd ones the other).
float HexagonTurnPerStep(std::size_t h) { return h % 2 == 0 ? 0.02f : -0.02f; }

// Runs the timed loop and reports the allocations made inside it, per step.
template <typename F>
void Measure(benchmark::State& state, F&& step) {
  for (int i = 0; i < kWarmUpSteps; ++i) step();
  const int64_t before = bench_support::Allocations();
  for (auto _ : state) step();
  const int64_t during = bench_support::Allocations() - before;
  state.counters["allocs/step"] =
      benchmark::Counter(static_cast<double>(during) / static_cast<double>(state.iterations()));
}

void StepFullBoard(benchmark::State& state) {
  engine::Runtime runtime;
  auto world = engine::PhysicsWorld::For(runtime);

  for (int i = 0; i < kBorders; ++i) {
    const float a = BorderAngle(i);
    engine::GameObject& border = runtime.CreateObject("Border");
    border.transform().SetPosition({kBorderRing * std::sin(a), 0.0f, kBorderRing * std::cos(a)});
    border.transform().SetRotation(glm::angleAxis(a, kUp));
    auto& box = border.AddComponent<engine::BoxCollider>();
    box.SetSize({4.9f, 0.0f, 0.2f});
    box.SetBounciness(1.0f);
  }

  std::vector<engine::GameObject*> hexagons;
  for (int h = 0; h < kHexagons; ++h) {
    const float a = HexagonAngle(h);
    engine::GameObject& hexagon = runtime.CreateObject("Hexagon");
    hexagon.transform().SetPosition({kHexagonRing * std::sin(a), 0.0f, kHexagonRing * std::cos(a)});
    hexagon.AddComponent<engine::Rigidbody>().SetKinematic(true);
    for (int s = 0; s < 6; ++s) {
      const float b = SlotAngle(s);
      const glm::vec2 c0(std::sin(b), std::cos(b));
      const glm::vec2 c1(std::sin(b + kTau / 6.0f), std::cos(b + kTau / 6.0f));
      engine::GameObject& slot = runtime.CreateObject("Slot", &hexagon);
      auto& trigger = slot.AddComponent<engine::BoxCollider>();
      trigger.SetCenter({0.7f * std::sin(b + kTau / 12.0f), 0.0f, 0.7f * std::cos(b + kTau / 12.0f)});
      trigger.SetSize({0.3f, 0.0f, 0.3f});
      trigger.SetTrigger(true);
      auto& wall = slot.AddComponent<engine::EdgeCollider>();
      wall.SetPoints({c0, c1});
      wall.SetBounciness(0.8f);
    }
    hexagons.push_back(&hexagon);
  }

  int64_t hits = 0;
  int64_t entries = 0;
  std::vector<rx::Subscription> watches;
  for (int i = 0; i < kBalls; ++i) {
    const float a = BallAngle(i);
    const float r = BallRing(i);
    engine::GameObject& ball = runtime.CreateObject("Ball");
    ball.transform().SetPosition({r * std::sin(a), 0.0f, r * std::cos(a)});
    auto& body = ball.AddComponent<engine::Rigidbody>();
    body.SetDrag(0.0f);
    auto& collider = ball.AddComponent<engine::CircleCollider>();
    collider.SetRadius(kBallRadius);
    const glm::vec2 v = BallVelocity(i);
    body.SetVelocity({v.x, 0.0f, v.y});
    // What the board hears, as the game's watches on every ball would.
    watches.push_back(collider.CollisionEnters().Subscribe([&hits](const engine::Collision&) { ++hits; }));
    watches.push_back(collider.TriggerEnters().Subscribe([&entries](engine::Collider*) { ++entries; }));
  }

  int64_t step = 0;
  Measure(state, [&] {
    ++step;
    for (std::size_t h = 0; h < hexagons.size(); ++h)
      hexagons[h]->transform().SetRotation(glm::angleAxis(HexagonTurnPerStep(h) * static_cast<float>(step), kUp));
    world->Step();
  });
  const double steps = static_cast<double>(step);
  state.counters["bodies"] = static_cast<double>(world->BodyCount());
  state.counters["colliders"] = static_cast<double>(world->ColliderCount());
  state.counters["hits/step"] = static_cast<double>(hits) / steps;
  state.counters["entries/step"] = static_cast<double>(entries) / steps;
  for (auto& watch : watches) watch.Dispose();
}
BENCHMARK(StepFullBoard)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredSteps)->Repetitions(5);

void StepBareBox2dBoard(benchmark::State& state) {
  b2World world(b2Vec2_zero);
  world.SetAllowSleeping(false);
  auto fixture = [](float restitution, bool sensor) {
    b2FixtureDef def;
    def.density = 1.0f;
    def.friction = 0.4f;
    def.restitution = restitution;
    def.restitutionThreshold = 0.05f;
    def.isSensor = sensor;
    return def;
  };

  for (int i = 0; i < kBorders; ++i) {
    const float a = BorderAngle(i);
    b2BodyDef def;
    def.position.Set(kBorderRing * std::sin(a), kBorderRing * std::cos(a));
    def.angle = -a;
    b2Body* border = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(4.9f / 2.0f, 0.2f / 2.0f);
    b2FixtureDef f = fixture(1.0f, false);
    f.shape = &box;
    border->CreateFixture(&f);
  }

  for (int h = 0; h < kHexagons; ++h) {
    const float a = HexagonAngle(h);
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.position.Set(kHexagonRing * std::sin(a), kHexagonRing * std::cos(a));
    b2Body* hexagon = world.CreateBody(&def);
    // A turn about up is a plane angle of the opposite sign.
    hexagon->SetAngularVelocity(-HexagonTurnPerStep(static_cast<std::size_t>(h)) /
                                static_cast<float>(engine::Time::kFixedDeltaTime));
    for (int s = 0; s < 6; ++s) {
      const float b = SlotAngle(s);
      b2PolygonShape trigger;
      trigger.SetAsBox(0.15f, 0.15f, b2Vec2(0.7f * std::sin(b + kTau / 12.0f), 0.7f * std::cos(b + kTau / 12.0f)),
                       0.0f);
      b2FixtureDef t = fixture(0.0f, true);
      t.shape = &trigger;
      hexagon->CreateFixture(&t);
      b2EdgeShape wall;
      wall.SetTwoSided(b2Vec2(std::sin(b), std::cos(b)), b2Vec2(std::sin(b + kTau / 6.0f), std::cos(b + kTau / 6.0f)));
      b2FixtureDef w = fixture(0.8f, false);
      w.shape = &wall;
      hexagon->CreateFixture(&w);
    }
  }

  for (int i = 0; i < kBalls; ++i) {
    const float a = BallAngle(i);
    const float r = BallRing(i);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(r * std::sin(a), r * std::cos(a));
    def.angularDamping = 0.05f;
    const glm::vec2 v = BallVelocity(i);
    def.linearVelocity.Set(v.x, v.y);
    b2Body* ball = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = kBallRadius;
    b2FixtureDef f = fixture(0.0f, false);
    f.shape = &circle;
    f.density = 1.0f / (b2_pi * kBallRadius * kBallRadius);  // mass 1, as the components give
    ball->CreateFixture(&f);
  }

  Measure(state, [&] { world.Step(static_cast<float>(engine::Time::kFixedDeltaTime), 8, 3); });
  state.counters["bodies"] = static_cast<double>(world.GetBodyCount());
  state.counters["contacts"] = static_cast<double>(world.GetContactCount());
}
BENCHMARK(StepBareBox2dBoard)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredSteps)->Repetitions(5);

}  // namespace
