// Cost of one fixed physics step on a full board, headless.
//   StepFullBoard: 30 balls in flight, 7 spinning hexagons (a kinematic body each, with 6 slot
//   triggers and 6 slot walls), 12 borders fencing the board.

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics/CircleCollider.hpp"
#include "platform/engine/physics/EdgeCollider.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"
#include "platform/engine/physics/Rigidbody.hpp"

#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <vector>

namespace {

constexpr float kTau = 6.2831853f;
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

void StepFullBoard(benchmark::State& state) {
  engine::Runtime runtime;
  auto world = engine::PhysicsWorld::For(runtime);

  for (int i = 0; i < 12; ++i) {  // a ring of borders of radius 9
    const float a = kTau * static_cast<float>(i) / 12.0f;
    engine::GameObject& border = runtime.CreateObject("Border");
    border.transform().SetPosition({9.0f * std::sin(a), 0.0f, 9.0f * std::cos(a)});
    border.transform().SetRotation(glm::angleAxis(a, kUp));
    auto& box = border.AddComponent<engine::BoxCollider>();
    box.SetSize({4.9f, 0.0f, 0.2f});
    box.SetBounciness(1.0f);
  }

  std::vector<engine::GameObject*> hexagons;
  for (int h = 0; h < 7; ++h) {
    const float a = kTau * static_cast<float>(h) / 7.0f;
    engine::GameObject& hexagon = runtime.CreateObject("Hexagon");
    hexagon.transform().SetPosition({5.0f * std::sin(a), 0.0f, 5.0f * std::cos(a)});
    hexagon.AddComponent<engine::Rigidbody>().SetKinematic(true);
    for (int s = 0; s < 6; ++s) {
      const float b = kTau * static_cast<float>(s) / 6.0f;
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

  std::vector<engine::Rigidbody*> balls;
  for (int i = 0; i < 30; ++i) {
    const float a = kTau * static_cast<float>(i) / 30.0f;
    const float r = i % 2 == 0 ? 2.2f : 7.5f;
    engine::GameObject& ball = runtime.CreateObject("Ball");
    ball.transform().SetPosition({r * std::sin(a), 0.0f, r * std::cos(a)});
    auto& body = ball.AddComponent<engine::Rigidbody>();
    body.SetDrag(0.0f);
    ball.AddComponent<engine::CircleCollider>().SetRadius(0.2f);
    body.SetVelocity({8.0f * std::cos(a * 3.0f), 0.0f, 8.0f * std::sin(a * 5.0f)});
    balls.push_back(&body);
  }

  int64_t step = 0;
  for (auto _ : state) {
    const float turn = 0.02f * static_cast<float>(++step);
    for (std::size_t h = 0; h < hexagons.size(); ++h)
      hexagons[h]->transform().SetRotation(glm::angleAxis(h % 2 == 0 ? turn : -turn, kUp));
    world->Step();
  }
  state.counters["bodies"] = static_cast<double>(world->BodyCount());
  state.counters["colliders"] = static_cast<double>(world->ColliderCount());
}
BENCHMARK(StepFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
