#pragma once
// The turret's centre effect ("Game/CenterShootParticleSystem" and every particle system under
// it) shrinks with the balls left: each system's start size is its authored size x balls left /
// the balls a game starts with, updated in the first frame after the count changes.

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace Velmora::Scripts::Shooting {
class ShootBallScript;
}

namespace Velmora::Scripts::Game {

class CenterParticleEffectController final : public Common::Injection::AbstractController {
 public:
  static constexpr const char* kCenterEffectId = "Game/CenterShootParticleSystem";

  void Inject(di::Injector& in);

 protected:
  void InitializeController() override;

 private:
  void Follow();

  engine::GameObject* centerShootParticleSystem_ = nullptr;
  Shooting::ShootBallScript* shootBallScript_ = nullptr;
  int32_t previousBallLeftCount_ = 0;
  // Each system with its authored start size.
  std::vector<std::pair<engine::ParticleSystem*, float>> initialParticleSystemSize_;
};

}  // namespace Velmora::Scripts::Game
