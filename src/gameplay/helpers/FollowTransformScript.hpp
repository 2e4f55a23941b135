#pragma once
// FollowTransformScript: keeps its object on another one. Every frame, when a scale target is
// set, its local scale becomes its scale at creation times the scale target's local x scale
// (clamped to 0..1), so it grows and shrinks with that target; then its position becomes the
// position target's, plus the initial distance (zero: it sits on its target).
//
// Authored fields: {"targetPositionTransform": "path", "targetScaleTransform": "path" (optional:
// absent for none)}

#include "platform/engine/Component.hpp"

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace engine {
class Transform;
}

namespace Velmora::Scripts::Helpers {

class FollowTransformScript final : public engine::Component {
 public:
  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "Velmora::Scripts::Helpers::FollowTransformScript"; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::string targetPositionPath_;
  std::optional<std::string> targetScalePath_;
  engine::Transform* targetPositionTransform = nullptr;
  engine::Transform* targetScaleTransform = nullptr;
  glm::vec3 initialDistance{0.0f};
  glm::vec3 initialScale{1.0f};
};

}  // namespace Velmora::Scripts::Helpers
