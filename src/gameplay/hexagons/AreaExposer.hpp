#pragma once
// One capture slot of a hexagon, data only: the capture trigger (its position is the slot's
// centre), the wall across the slot's mouth (enabled: the slot is closed), the suction zone in
// front of it, the visible wall, the capture effect (where a trapped ball is parked) and the
// slot's score multiplier, 1 to 5.
//
// Authored fields (object paths relative to this object): {"triggerCollider": "path",
//   "borderWallCollider": "path", "borderWallTrigger": "path", "borderWallRenderer": "path",
//   "capturedParticleSystem": "path", "scoreMultiplier": 1}
// Every path is required. The capture trigger and the suction zone are trigger colliders, the
// wall a solid one; the capture effect is a particle system with a parent (a trapped ball joins
// that parent, so it turns with the hexagon). The wall's object and the visible wall may carry a
// particle system each.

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
  static constexpr int32_t kLowestMultiplier = 1;
  static constexpr int32_t kHighestMultiplier = 5;

  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "Velmora::Scripts::Hexagons::AreaExposer"; }

  // Finds the slot's parts from the authored paths (once; later calls do nothing). Throws
  // std::invalid_argument naming the slot, the field and the path when a part is missing or
  // of the wrong kind. The hexagon and the multiplier manager call it while the scene is
  // injected, so a bad slot stops the scene load; Awake calls it for a slot made in code.
  void ResolveParts();
  bool PartsResolved() const { return resolved_; }

  engine::Collider* TriggerCollider = nullptr;
  engine::Collider* BorderWallCollider = nullptr;
  engine::Collider* BorderWallTrigger = nullptr;
  engine::GameObject* BorderWallRenderer = nullptr;
  engine::ParticleSystem* CapturedParticleSystem = nullptr;
  int32_t ScoreMultiplier = 1;

 protected:
  void Awake() override;

 private:
  engine::Collider& RequireCollider(const std::string& path, const char* field, bool trigger) const;

  std::string triggerColliderPath_, borderWallColliderPath_, borderWallTriggerPath_, borderWallRendererPath_,
      capturedParticleSystemPath_;
  bool resolved_ = false;
};

}  // namespace Velmora::Scripts::Hexagons
