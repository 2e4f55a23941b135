#pragma once
// One capture slot of a hexagon, data only: the capture trigger (its position is the slot's
// centre), the wall across the slot's mouth (enabled: the slot is closed), the suction zone in
// front of it, the visible wall, the capture effect (where a trapped ball is parked) and the
// slot's score multiplier, 1 to 5.
//
// Authored fields (object paths relative to this object): {"triggerCollider": "path",
//   "borderWallCollider": "path", "borderWallTrigger": "path", "borderWallRenderer": "path",
//   "capturedParticleSystem": "path", "scoreMultiplier": 1}

#include "platform/engine/Component.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace engine {
class Collider;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace Velmora::Scripts::Hexagons {

class AreaExposer final : public engine::Component {
 public:
  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "Velmora::Scripts::Hexagons::AreaExposer"; }

  engine::Collider* TriggerCollider = nullptr;
  engine::Collider* BorderWallCollider = nullptr;
  engine::Collider* BorderWallTrigger = nullptr;
  engine::GameObject* BorderWallRenderer = nullptr;
  engine::ParticleSystem* CapturedParticleSystem = nullptr;
  int32_t ScoreMultiplier = 1;

 protected:
  void Awake() override;

 private:
  std::string triggerColliderPath_, borderWallColliderPath_, borderWallTriggerPath_, borderWallRendererPath_,
      capturedParticleSystemPath_;
};

}  // namespace Velmora::Scripts::Hexagons
