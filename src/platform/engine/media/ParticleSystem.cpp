/*
 * Simulates particles on the CPU. Each Update advances the system by the frame's delta time:
 * living particles age, move and change colour, expired ones are removed, and new ones are emitted
 * while it is playing. Play and Stop control emission only, so particles already alive finish
 * their lives unless Stop is told to clear them. Once a system that has played is stopped and
 * empty, its stop action may destroy the game object.
 */
#include "platform/engine/media/ParticleSystem.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

glm::vec4 Colour(const JsonReader& value) {
  const std::vector<JsonReader> parts = value.Elements();
  if (parts.size() != 4) value.Fail("expected a colour [r, g, b, a] with values in 0..1");
  glm::vec4 out;
  for (int i = 0; i < 4; ++i) out[i] = std::clamp(parts[static_cast<std::size_t>(i)].Float(), 0.0f, 1.0f);
  return out;
}

}  // namespace

void ParticleSystem::ReadFields(const nlohmann::json& fields) {
  const JsonReader r(fields);
  r.KnownMembers({"startSize", "startLifetime", "startSpeed", "emissionRate", "duration", "maxParticles", "loop",
                  "playOnAwake", "colorOverLifetime", "seed", "plane", "stopAction"});
  const std::pair<const char*, float*> amounts[] = {{"startSize", &startSize},
                                                    {"startLifetime", &startLifetime},
                                                    {"startSpeed", &startSpeed},
                                                    {"emissionRate", &emissionRate},
                                                    {"duration", &duration}};
  for (const auto& [name, amount] : amounts)
    if (const auto value = r.Optional(name)) *amount = value->Float(0.0f);
  if (const auto value = r.Optional("maxParticles")) maxParticles = value->Whole<int32_t>(0, 100000);
  r.Read("loop", loop);
  r.Read("playOnAwake", playOnAwake);
  if (const auto value = r.Optional("colorOverLifetime")) {
    const std::vector<JsonReader> colours = value->Elements();
    if (colours.size() != 2) value->Fail("expected two colours, at the start and at the end of a life");
    colorStart = Colour(colours[0]);
    colorEnd = Colour(colours[1]);
  }
  // Maps any seed into 1..2147483646, the states minstd_rand can hold: 0 becomes 1 and 2147483645
  // becomes 2147483646.
  if (const auto value = r.Optional("seed"))
    random_.seed(static_cast<std::minstd_rand::result_type>(value->Whole<uint64_t>() % 2147483646u + 1u));
  if (const auto value = r.Optional("plane")) plane = value->Enumeration<Plane>({{"XZ", Plane::XZ}, {"XY", Plane::XY}});
  if (const auto value = r.Optional("stopAction"))
    stopAction = value->Enumeration<StopAction>({{"None", StopAction::None}, {"Destroy", StopAction::Destroy}});
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  // A call while playing changes nothing, so it does not restart the duration.
  if (playing_) return;
  playing_ = true;
  hasPlayed_ = true;
  playTime_ = 0.0f;
  emitDebt_ = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Update() {
  Simulate(static_cast<float>(runtime().time().DeltaTime()));
  // hasPlayed_ keeps a system still waiting for its first Play from being destroyed just because
  // it is empty.
  if (stopAction == StopAction::Destroy && hasPlayed_ && !playing_ && particles_.empty() &&
      !gameObject().IsDestroyRequested())
    runtime().Destroy(gameObject());
}

void ParticleSystem::Emit() {
  const auto most = static_cast<std::size_t>(std::max(0, maxParticles));
  // At the limit the particle is dropped, not postponed: Simulate has already deducted it from the
  // debt.
  if (particles_.size() >= most) return;
  // Room for the most it holds at once, taken once, so emitting does not regrow the buffer.
  if (particles_.capacity() == 0) particles_.reserve(std::min(most, kReservedParticles));
  std::uniform_real_distribution<float> angle(0.0f, glm::two_pi<float>());
  const float a = angle(random_);
  Particle p;
  p.position = IsAttached() ? transform().Position() : glm::vec3(0.0f);
  // A random unit direction in the chosen plane, scaled to the start speed.
  p.velocity =
      (plane == Plane::XZ ? glm::vec3(std::cos(a), 0.0f, std::sin(a)) : glm::vec3(std::cos(a), std::sin(a), 0.0f)) *
      startSpeed;
  p.lifetime = startLifetime;
  p.size = startSize;
  p.color = colorStart;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
  // Written as a negation so that a NaN step is rejected along with zero and negative ones.
  if (!(seconds > 0.0f) || (particles_.empty() && !playing_)) return;
  for (Particle& p : particles_) {
    p.age += seconds;
    p.position += p.velocity * seconds;
    // A lifetime of 0 counts as fully lived, which avoids dividing by zero; the erase below then
    // removes the particle.
    const float life = p.lifetime > 0.0f ? std::min(1.0f, p.age / p.lifetime) : 1.0f;
    p.color = glm::mix(colorStart, colorEnd, life);
  }
  // Runs before emission, so new particles start at age 0 and are first moved on the next step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  float emitting = seconds;
  if (!loop) {
    // Only the part of the step inside the duration emits: with a duration of 1 s, 0.9 s played
    // and a 0.25 s step, 0.1 s counts.
    emitting = std::min(seconds, std::max(0.0f, duration - playTime_));
    playTime_ += seconds;
  }
  // At 10 a second, a 0.25 s step adds 2.5: two particles are emitted and 0.5 is carried over.
  emitDebt_ += emitting * emissionRate;
  // Whole particles only; the fraction waits for the next frame (a rounding hair short of a
  // whole one counts as one, so ten 0.1 s frames at 10 a second emit ten).
  while (emitDebt_ >= 1.0f - 1e-4f) {
    // May leave the debt a hair below zero after a rounded-up particle; carrying that forward
    // keeps the average rate right.
    emitDebt_ -= 1.0f;
    Emit();
  }
  // Ends emission only; particles still alive keep being simulated by later calls.
  if (!loop && playTime_ >= duration) playing_ = false;
}

}  // namespace engine
