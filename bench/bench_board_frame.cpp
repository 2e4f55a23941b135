// A running game on the shipped board, headless, beside bare Box2D stepping the same bodies.
//
// Both start the same seeded game as a player would: the shipped main scene, the splash menu,
// Play, the level loading as the in-game menu opens. The shooter is given plenty of balls and
// the board is kept at kInFlight balls in flight (shot and not yet handled by a trigger nor
// lost, as the shooter counts them): before every timed stretch, untimed, one ball is shot a
// frame until the count is back at kInFlight, since the board captures balls quickly. A warm-up
// of kWarmUpFrames played that way comes first, so the buffers reach their working size.
//
//   BareBox2dStepSameBodies: one b2World::Step, with the engine's fixed step length and
//   iteration counts, of a fresh b2World holding a copy of every body and fixture of the game's
//   physics world (types, poses, velocities, damping, mass, bullet flags, shapes, densities,
//   frictions, restitutions, sensor flags, and the scene's layer pairs as Box2D filters;
//   kinematic bodies keep the angular velocity the engine gave them). The copy is taken afresh
//   every kBareStepsPerCopy steps from the game as it plays on (topped up the same way), and
//   stepped kBareSettlingSteps times untimed before its timed steps, so its contacts exist and
//   are warm, as the engine's are. It runs first, so the frame benchmark can compare with it.
//
//   BoardFrameWith30Balls: one headless frame (Runtime::Step, no rendering) of the running game:
//   the game's scripts, tweens, effects and the physics step with its events. At 60 frames a
//   second a frame runs 0 or 1 fixed steps of 0.02 s, so besides the time per frame it reports
//   `step_us`, the time of the measured frames over the fixed steps they ran, and the ratios of
//   both to the bare step (`frame/bare`, `step/bare`; the bare step from the benchmark before,
//   0 when it was filtered out). Target: a frame of the running game costs at most 1.5 times
//   the bare step.
//
// Only frames in which no ball is created are timed: the shots happen in the untimed top-ups.
// `allocs/frame` counts the heap allocations of the timed frames (the game's own effects, hit
// sparks and score labels included), `allocs/shot` those of a top-up frame with its shot.
// Box2D's block allocator takes its memory with malloc, which the counter does not see.

#include "gameplay/game/Services/GameLogicManager.hpp"
#include "gameplay/shooting/ShootBallScript.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/Time.hpp"
#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"
#include "platform/engine/ui/ScriptedClick.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"
#include "support/AllocationCounter.hpp"
#include "support/MainSceneSession.hpp"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Velmora::Scripts::Shooting::ShootBallScript;

constexpr int32_t kInFlight = 30;
constexpr int32_t kBallsGiven = 1000000;
constexpr int kWarmUpFrames = 600;
constexpr int kMeasuredFrames = 3000;
constexpr int kBareStepsPerCopy = 10;
constexpr int kBareSettlingSteps = 2;
constexpr int kBareMeasuredSteps = 2500;  // about as many as the measured frames run
// The engine's step (PhysicsWorld.cpp).
constexpr float kStepSeconds = static_cast<float>(engine::Time::kFixedDeltaTime);
constexpr int32_t kVelocityIterations = 8;
constexpr int32_t kPositionIterations = 3;

// The bare step of the last run of BareBox2dStepSameBodies, in nanoseconds (0: none ran).
double bareStepNs = 0.0;

// The seeded game, started and kept at kInFlight balls in flight.
class RunningBoard {
 public:
  RunningBoard() {
    using namespace Transitions;
    auto& game = session_.game;
    if (!session_.AcceptConsent()) throw std::runtime_error("the consent popup did not open");
    if (!session_.Click("SplashMenu/PlayButton")) throw std::runtime_error("the splash menu did not open");
    if (!session_.WaitForMenu(MenuType::InGameMenu)) throw std::runtime_error("the in-game menu did not open");
    if (!session_.Click("TutorialPopup/CloseButton")) throw std::runtime_error("the tutorial did not open");
    if (!session_.StepUntil([&] { return game.runtime().time().TimeScale() == 1.0; }))
      throw std::runtime_error("the game did not start after the tutorial");
    if (!Running()) throw std::runtime_error("the level did not load");
    shooter_ = &session_.Resolve<ShootBallScript>();
    shooter_->IncrementBallsLeft(kBallsGiven);
    world_ = engine::PhysicsWorld::Find(game.runtime());
    if (!world_) throw std::runtime_error("the board has no physics world");
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
      TopUp();
      Frame();
    }
  }

  // One ball shot a frame, each frame stepped, until kInFlight are in flight again.
  void TopUp() {
    for (int frame = 0; InFlight() < kInFlight; ++frame) {
      if (frame >= 4 * kInFlight) throw std::runtime_error("the shooter does not shoot");
      const int64_t before = bench_support::Allocations();
      shooter_->TryToShoot();
      Frame();
      ++shotFrames_;
      shotAllocations_ += bench_support::Allocations() - before;
    }
  }

  void Frame() { session_.game.runtime().Step(); }

  int32_t InFlight() { return shooter_->ShootedBallCount().Value(); }
  bool Running() { return session_.Resolve<Velmora::Scripts::Game::GameLogicManager>().IsGameRunning(); }
  const engine::PhysicsWorld& World() const { return *world_; }
  double AllocationsPerShot() const {
    return shotFrames_ == 0 ? 0.0 : static_cast<double>(shotAllocations_) / static_cast<double>(shotFrames_);
  }

 private:
  testing_support::MainSceneSession session_;
  ShootBallScript* shooter_ = nullptr;
  std::shared_ptr<engine::PhysicsWorld> world_;
  int64_t shotFrames_ = 0;
  int64_t shotAllocations_ = 0;
};

// Box2D's filter for a collider on `layer`: its layer's bit, and the bits of the layers it
// meets in `world` (the scene's layers all lie below 16, as Box2D's 16 filter bits need).
b2Filter LayerFilter(const engine::PhysicsWorld& world, int32_t layer) {
  if (layer >= 16) throw std::runtime_error("a layer beyond Box2D's filter bits");
  b2Filter filter;
  filter.categoryBits = static_cast<uint16>(1u << static_cast<uint32_t>(layer));
  filter.maskBits = 0;
  for (int32_t other = 0; other < 16; ++other)
    if (world.LayersCollide(layer, other)) filter.maskBits |= static_cast<uint16>(1u << static_cast<uint32_t>(other));
  return filter;
}

// A fresh b2World holding a copy of every body and fixture of `world`'s, in their creation
// order. The engine's contact filter (layers, and no trigger pair) becomes Box2D filter bits;
// a pair of triggers never meets in either world, as Box2D pairs only bodies of which one is
// dynamic and no ball carries a trigger.
std::unique_ptr<b2World> CopyOf(const engine::PhysicsWorld& world) {
  const b2World& native = world.NativeWorld();
  auto copy = std::make_unique<b2World>(native.GetGravity());
  copy->SetAllowSleeping(native.GetAllowSleeping());
  copy->SetWarmStarting(native.GetWarmStarting());
  copy->SetContinuousPhysics(native.GetContinuousPhysics());
  copy->SetSubStepping(native.GetSubStepping());

  std::vector<const b2Body*> bodies;
  for (const b2Body* body = native.GetBodyList(); body; body = body->GetNext()) bodies.push_back(body);
  std::reverse(bodies.begin(), bodies.end());  // the library lists the newest first
  for (const b2Body* body : bodies) {
    b2BodyDef def;
    def.type = body->GetType();
    def.position = body->GetPosition();
    def.angle = body->GetAngle();
    def.linearVelocity = body->GetLinearVelocity();
    def.angularVelocity = body->GetAngularVelocity();
    def.linearDamping = body->GetLinearDamping();
    def.angularDamping = body->GetAngularDamping();
    def.allowSleep = body->IsSleepingAllowed();
    def.awake = body->IsAwake();
    def.fixedRotation = body->IsFixedRotation();
    def.bullet = body->IsBullet();
    def.enabled = body->IsEnabled();
    def.gravityScale = body->GetGravityScale();
    b2Body* made = copy->CreateBody(&def);

    std::vector<const b2Fixture*> fixtures;
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
      fixtures.push_back(fixture);
    std::reverse(fixtures.begin(), fixtures.end());
    for (const b2Fixture* fixture : fixtures) {
      b2FixtureDef f;
      f.shape = fixture->GetShape();  // cloned by CreateFixture
      f.density = fixture->GetDensity();
      f.friction = fixture->GetFriction();
      f.restitution = fixture->GetRestitution();
      f.restitutionThreshold = fixture->GetRestitutionThreshold();
      f.isSensor = fixture->IsSensor();
      // The user data getter of the library is not const.
      const auto* collider =
          reinterpret_cast<const engine::Collider*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
      f.filter = LayerFilter(world, collider->gameObject().Layer());
      made->CreateFixture(&f);
    }
    if (body->GetType() == b2_dynamicBody) {
      b2MassData mass;
      body->GetMassData(&mass);
      made->SetMassData(&mass);
    }
  }
  return copy;
}

double Nanoseconds(Clock::duration d) { return static_cast<double>(std::chrono::nanoseconds(d).count()); }

void BareBox2dStepSameBodies(benchmark::State& state) {
  RunningBoard board;
  std::unique_ptr<b2World> bare;
  int steps = 0;
  Clock::duration timed{};
  int64_t bodies = 0;
  int64_t contacts = 0;
  for (auto _ : state) {
    if (steps % kBareStepsPerCopy == 0) {
      state.PauseTiming();
      // The game plays on as the frame benchmark sees it: a frame per 1/60 s, topped up.
      const int64_t until = board.World().StepCount() + kBareStepsPerCopy;
      while (board.World().StepCount() < until) {
        board.TopUp();
        board.Frame();
      }
      board.TopUp();
      bare = CopyOf(board.World());
      for (int i = 0; i < kBareSettlingSteps; ++i) bare->Step(kStepSeconds, kVelocityIterations, kPositionIterations);
      state.ResumeTiming();
    }
    const Clock::time_point start = Clock::now();
    bare->Step(kStepSeconds, kVelocityIterations, kPositionIterations);
    timed += Clock::now() - start;
    bodies += bare->GetBodyCount();
    contacts += bare->GetContactCount();
    ++steps;
  }
  bareStepNs = Nanoseconds(timed) / steps;
  state.counters["bodies"] = static_cast<double>(bodies) / steps;
  state.counters["contacts"] = static_cast<double>(contacts) / steps;
  state.counters["step_us"] = bareStepNs / 1000.0;
}
BENCHMARK(BareBox2dStepSameBodies)->Unit(benchmark::kMicrosecond)->Iterations(kBareMeasuredSteps)->Repetitions(3);

void BoardFrameWith30Balls(benchmark::State& state) {
  RunningBoard board;
  int64_t steps = 0;
  int64_t allocations = 0;
  int64_t inFlight = 0;
  int64_t bodies = 0;
  Clock::duration timed{};
  for (auto _ : state) {
    state.PauseTiming();
    board.TopUp();
    inFlight += board.InFlight();
    bodies += static_cast<int64_t>(board.World().BodyCount());
    const int64_t stepsBefore = board.World().StepCount();
    const int64_t allocationsBefore = bench_support::Allocations();
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    board.Frame();
    timed += Clock::now() - start;
    allocations += bench_support::Allocations() - allocationsBefore;
    steps += board.World().StepCount() - stepsBefore;
  }
  if (!board.Running()) state.SkipWithError("the game ended during the measurement");
  const auto frames = static_cast<double>(state.iterations());
  const double frameNs = Nanoseconds(timed) / frames;
  const double stepNs = steps == 0 ? 0.0 : Nanoseconds(timed) / static_cast<double>(steps);
  state.counters["steps/frame"] = static_cast<double>(steps) / frames;
  state.counters["step_us"] = stepNs / 1000.0;
  state.counters["bare_us"] = bareStepNs / 1000.0;
  state.counters["frame/bare"] = bareStepNs > 0.0 ? frameNs / bareStepNs : 0.0;
  state.counters["step/bare"] = bareStepNs > 0.0 ? stepNs / bareStepNs : 0.0;
  state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
  state.counters["allocs/shot"] = board.AllocationsPerShot();
  state.counters["in_flight"] = static_cast<double>(inFlight) / frames;
  state.counters["bodies"] = static_cast<double>(bodies) / frames;
}
BENCHMARK(BoardFrameWith30Balls)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames)->Repetitions(3);

}  // namespace
