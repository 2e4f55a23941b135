#include "platform/engine/media/ParticleSystem.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

float NonNegative(const nlohmann::json& value, const std::string& key) {
  if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0.0)
    throw std::invalid_argument("ParticleSystem field '" + key + "' must be a number >= 0");
  return value.get<float>();
}

bool Flag(const nlohmann::json& value, const std::string& key) {
  if (!value.is_boolean()) throw std::invalid_argument("ParticleSystem field '" + key + "' must be true or false");
  return value.get<bool>();
}

glm::vec4 Colour(const nlohmann::json& value) {
  if (!value.is_array() || value.size() != 4)
    throw std::invalid_argument("ParticleSystem colours are [r, g, b, a] with values in 0..1");
  glm::vec4 out;
  for (int i = 0; i < 4; ++i) {
    const auto& c = value[static_cast<std::size_t>(i)];
    if (!c.is_number()) throw std::invalid_argument("ParticleSystem colours are [r, g, b, a] with values in 0..1");
    out[i] = std::clamp(c.get<float>(), 0.0f, 1.0f);
  }
  return out;
}

}  // namespace

void ParticleSystem::ReadFields(const nlohmann::json& fields) {
  if (fields.is_null()) return;
  if (!fields.is_object()) throw std::invalid_argument("ParticleSystem fields must be an object");
  for (const auto& [key, value] : fields.items()) {
    if (key == "startSize") {
      startSize = NonNegative(value, key);
    } else if (key == "startLifetime") {
      startLifetime = NonNegative(value, key);
    } else if (key == "startSpeed") {
      startSpeed = NonNegative(value, key);
    } else if (key == "emissionRate") {
      emissionRate = NonNegative(value, key);
    } else if (key == "duration") {
      duration = NonNegative(value, key);
    } else if (key == "maxParticles") {
      if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 100000)
        throw std::invalid_argument("ParticleSystem field 'maxParticles' must be a whole number in 0..100000");
      maxParticles = value.get<int32_t>();
    } else if (key == "loop") {
      loop = Flag(value, key);
    } else if (key == "playOnAwake") {
      playOnAwake = Flag(value, key);
    } else if (key == "colorOverLifetime") {
      if (!value.is_array() || value.size() != 2)
        throw std::invalid_argument("ParticleSystem field 'colorOverLifetime' must be two colours");
      colorStart = Colour(value[0]);
      colorEnd = Colour(value[1]);
    } else if (key == "seed") {
      if (!value.is_number_unsigned())
        throw std::invalid_argument("ParticleSystem field 'seed' must be a whole number >= 0");
      random_.seed(static_cast<std::minstd_rand::result_type>(value.get<uint64_t>() % 2147483646u + 1u));
    } else {
      throw std::invalid_argument("ParticleSystem has no field '" + key + "'");
    }
  }
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  playTime_ = 0.0f;
  emitDebt_ = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Update() { Simulate(static_cast<float>(runtime().time().DeltaTime())); }

void ParticleSystem::Emit() {
  if (particles_.size() >= static_cast<std::size_t>(std::max(0, maxParticles))) return;
  std::uniform_real_distribution<float> angle(0.0f, glm::two_pi<float>());
  const float a = angle(random_);
  Particle p;
  p.position = IsAttached() ? transform().Position() : glm::vec3(0.0f);
  p.velocity = glm::vec3(std::cos(a), std::sin(a), 0.0f) * startSpeed;
  p.lifetime = startLifetime;
  p.size = startSize;
  p.color = colorStart;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
  if (!(seconds > 0.0f)) return;
  for (Particle& p : particles_) {
    p.age += seconds;
    p.position += p.velocity * seconds;
    const float life = p.lifetime > 0.0f ? std::min(1.0f, p.age / p.lifetime) : 1.0f;
    p.color = glm::mix(colorStart, colorEnd, life);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  float emitting = seconds;
  if (!loop) {
    emitting = std::min(seconds, std::max(0.0f, duration - playTime_));
    playTime_ += seconds;
  }
  emitDebt_ += emitting * emissionRate;
  // Whole particles only; the fraction waits for the next frame (a rounding hair short of a
  // whole one counts as one, so ten 0.1 s frames at 10 a second emit ten).
  while (emitDebt_ >= 1.0f - 1e-4f) {
    emitDebt_ -= 1.0f;
    Emit();
  }
  if (!loop && playTime_ >= duration) playing_ = false;
}

}  // namespace engine
