#pragma once
// ParticleSystem: emits simple particles that a renderer draws as dots; it only simulates.
//
// While playing it emits `emissionRate` particles a second (at most `maxParticles` alive) at
// the object's world position, each moving at `startSpeed` in a random direction of its
// `plane`: "XZ" (the default), the board's plane that the top-down cameras show, or "XY" for
// particles laid out in a canvas's plane. Each has size `startSize`, living `startLifetime` seconds. A particle's
// colour goes from the first to the second colour of `colorOverLifetime` over its life. Without `loop` the system stops
// emitting after `duration` seconds. Stop ends emission (and IsPlaying) at once; the particles alive live out their
// lives unless Stop(true) clears them. Simulated in Update, on game time (it stands still at time scale 0). Directions
// come from a generator seeded by `seed`, so a run is repeatable.
//
// With `stopAction` "Destroy" the system destroys its object (end of that frame) in the first
// Update that finds it stopped after having played, with no particle left alive: a one-shot
// effect cloned for a hit ends by itself. A looping system never stops by itself and so never
// ends unless stopped; one that has never played is left alone. "None" (the default) keeps
// the object.
//
// Authored fields (all optional): {"playOnAwake": true, "loop": true, "duration": 5,
// "startLifetime": 1, "startSpeed": 1, "startSize": 0.1, "emissionRate": 10,
// "maxParticles": 100, "colorOverLifetime": [[1,1,1,1], [1,1,1,0]], "seed": 1, "plane": "XZ",
// "stopAction": "None"}

#include "platform/engine/Component.hpp"

#include <nlohmann/json.hpp>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace engine {

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;
  glm::vec4 color{1.0f};
};

class ParticleSystem : public Component {
 public:
  enum class Plane : int32_t { XZ, XY };
  enum class StopAction : int32_t { None, Destroy };

  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "engine::ParticleSystem"; }

  void Play();
  void Stop(bool clear = false);
  bool IsPlaying() const { return playing_; }
  void Clear() { particles_.clear(); }

  const std::vector<Particle>& Particles() const { return particles_; }
  std::size_t ParticleCount() const { return particles_.size(); }

  float startSize = 0.1f;
  float startLifetime = 1.0f;
  float startSpeed = 1.0f;
  float emissionRate = 10.0f;
  float duration = 5.0f;
  int32_t maxParticles = 100;
  bool loop = true;
  bool playOnAwake = true;
  glm::vec4 colorStart{1.0f};
  glm::vec4 colorEnd{1.0f, 1.0f, 1.0f, 0.0f};
  Plane plane = Plane::XZ;
  StopAction stopAction = StopAction::None;

  // Advances the simulation by `seconds` (what Update does with the frame's delta).
  void Simulate(float seconds);

 protected:
  void Awake() override;
  void Update() override;

 private:
  // The most room reserved up front; a system allowed more grows its buffer beyond it.
  static constexpr std::size_t kReservedParticles = 256;

  void Emit();

  std::vector<Particle> particles_;
  std::minstd_rand random_{1u};
  float playTime_ = 0.0f;
  float emitDebt_ = 0.0f;
  bool playing_ = false;
  bool hasPlayed_ = false;  // Play ran at least once (the stop action waits for it)
};

}  // namespace engine
