#pragma once
// BoxCollider: a rectangle of `size` (x by z) around `center`. Fields: the shared collider
// fields and {"size": [x, z] or [x, y, z]} (each > 0; 1 by 1 unless set).

#include "platform/engine/physics/Collider.hpp"

namespace engine {

class BoxCollider final : public Collider {
 public:
  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "engine::BoxCollider"; }

  glm::vec3 Size() const { return {size_.x, 0.0f, size_.y}; }
  // x and z must be finite and > 0 (std::invalid_argument). Rebuilds the collider's shapes;
  // while the world steps or delivers its events, after that.
  void SetSize(const glm::vec3& size);

 protected:
  std::vector<ColliderShape> Shapes() const override;

 private:
  glm::vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
