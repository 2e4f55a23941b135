// Particle emission, lifetime and colour over lifetime, simulated step by step.

#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/media/ParticleSystem.hpp"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>

namespace engine {
namespace {

// Steps particle systems by hand or through runtime frames and checks how many particles live and
// what state they are in. The fixture's system emits 10 particles a second for 0.5 s, each living
// 1 s, so a step of 0.1 s gives one particle. It does not play on awake, so a test must call Play
// before Simulate has an effect.
class Particles : public ::testing::Test {
 protected:
  Particles() {
    // Registration comes first because Create looks the component up by its type name.
    RegisterEngineComponents(registry);
    system = &static_cast<ParticleSystem&>(registry.Create("ParticleSystem", runtime.CreateObject("Sparks"),
                                                           {{"playOnAwake", false},
                                                            {"loop", false},
                                                            {"duration", 0.5},
                                                            {"emissionRate", 10},
                                                            {"startLifetime", 1.0},
                                                            {"startSize", 0.25},
                                                            {"colorOverLifetime", {{1, 0, 0, 1}, {0, 0, 1, 0}}}}));
  }
  void Simulate(float seconds, int steps) {
    for (int i = 0; i < steps; ++i) system->Simulate(seconds);
  }

  Runtime runtime;
  ComponentRegistry registry;
  ParticleSystem* system = nullptr;
};

TEST_F(Particles, EmitForTheirDurationThenStopAndDieAtTheEndOfTheirLives) {
  Simulate(0.1f, 3);
  EXPECT_EQ(system->ParticleCount(), 0u) << "not playing yet";
  system->Play();
  EXPECT_TRUE(system->IsPlaying());
  Simulate(0.1f, 5);
  // Five steps of 0.1 s fill the 0.5 s duration: 10 per second times 0.5 s is 5 particles.
  EXPECT_EQ(system->ParticleCount(), 5u);
  EXPECT_FALSE(system->IsPlaying()) << "a system without loop ends after its duration";
  EXPECT_FLOAT_EQ(system->Particles()[0].size, 0.25f);
  Simulate(0.1f, 5);
  // The oldest was born in the first step and is about 0.9 s old here, still short of its 1 s
  // life.
  EXPECT_EQ(system->ParticleCount(), 5u);
  Simulate(0.1f, 6);
  // 1.6 s after Play even the last particle, born at about 0.5 s, has outlived its 1 s.
  EXPECT_EQ(system->ParticleCount(), 0u);
}

TEST_F(Particles, ColourGoesFromTheFirstToTheSecondOverALife) {
  system->Play();
  Simulate(0.1f, 1);  // one particle, just born
  ASSERT_EQ(system->ParticleCount(), 1u);
  EXPECT_EQ(system->Particles()[0].color, glm::vec4(1, 0, 0, 1));
  // Ends emission so that the next steps only age this one particle.
  system->Stop();
  // Two steps of 0.25 s are half of the 1 s life, so red and alpha have fallen from 1 to 0.5 and
  // blue has risen from 0 to 0.5.
  Simulate(0.25f, 2);
  ASSERT_EQ(system->ParticleCount(), 1u);
  const glm::vec4 half = system->Particles()[0].color;
  EXPECT_NEAR(half.r, 0.5f, 1e-5f);
  EXPECT_NEAR(half.b, 0.5f, 1e-5f);
  EXPECT_NEAR(half.a, 0.5f, 1e-5f);
}

TEST_F(Particles, StopEndsEmissionAndStopClearRemovesTheLiving) {
  // Without loop the system would end by itself after 0.5 s, and the check after Stop would prove
  // nothing.
  system->loop = true;
  system->maxParticles = 3;
  system->Play();
  Simulate(0.1f, 8);
  EXPECT_EQ(system->ParticleCount(), 3u) << "capped at maxParticles";
  system->Stop();
  EXPECT_FALSE(system->IsPlaying());
  EXPECT_EQ(system->ParticleCount(), 3u);
  system->Stop(true);
  EXPECT_EQ(system->ParticleCount(), 0u);
}

TEST_F(Particles, PlayOnAwakeRunsOnGameTime) {
  // The fields leave out playOnAwake, so this also shows that it is on by default.
  auto& awake = static_cast<ParticleSystem&>(
      registry.Create("ParticleSystem", runtime.CreateObject("Smoke"), {{"emissionRate", 60}}));
  EXPECT_TRUE(awake.IsPlaying());
  runtime.RunFrames(2);
  const std::size_t emitted = awake.ParticleCount();
  EXPECT_GE(emitted, 1u);
  runtime.time().SetTimeScale(0.0);
  runtime.RunFrames(10);
  // With game time standing still, ten more frames may add one particle at most.
  EXPECT_LE(awake.ParticleCount(), emitted + 1u);
}

TEST_F(Particles, MoveInTheirAuthoredPlaneTheBoardsByDefault) {
  struct Case {
    nlohmann::json fields;
    glm::vec3 still;  // the axis no particle moves along
  };
  const Case cases[] = {
      {nlohmann::json::object(), {0, 1, 0}}, {{{"plane", "XZ"}}, {0, 1, 0}}, {{{"plane", "XY"}}, {0, 0, 1}}};
  for (const Case& c : cases) {
    nlohmann::json fields = c.fields;
    fields["emissionRate"] = 10;
    fields["startSpeed"] = 2;
    auto& sparks =
        static_cast<ParticleSystem&>(registry.Create("ParticleSystem", runtime.CreateObject("Spray"), fields));
    // No Play is needed, as these systems play on awake; a single 1 s step emits the full 10
    // particles.
    sparks.Simulate(1.0f);
    ASSERT_EQ(sparks.ParticleCount(), 10u) << c.fields.dump();
    bool turns = false;
    for (const Particle& p : sparks.Particles()) {
      // The still axis has length 1, so the dot product is the velocity's part along it.
      EXPECT_FLOAT_EQ(glm::dot(p.velocity, c.still), 0.0f) << c.fields.dump();
      EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f) << c.fields.dump();
      // At speed 2 an x part below 1.9 means a heading clearly off the x axis; one such particle
      // is enough.
      turns = turns || std::abs(p.velocity.x) < 1.9f;
    }
    EXPECT_TRUE(turns) << "directions spread over the plane, " << c.fields.dump();
  }
  // Values outside the known names are refused at creation rather than replaced by a default.
  EXPECT_THROW(registry.Create("ParticleSystem", runtime.CreateObject("Bad"), {{"plane", "YZ"}}), ComponentFieldError);
  EXPECT_THROW(registry.Create("ParticleSystem", runtime.CreateObject("Bad"), {{"stopAction", "Disable"}}),
               ComponentFieldError);
}

}  // namespace
}  // namespace engine
