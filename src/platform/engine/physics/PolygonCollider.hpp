#pragma once
// PolygonCollider: the convex hull of 3 to 8 points in the local plane (x, z). Fields: the
// shared collider fields and {"points": [[x, z], ...]}. A hull too thin to have an inside is
// left out of the world with a warning.

#include "platform/engine/physics/Collider.hpp"

namespace engine {

class PolygonCollider final : public Collider {
 public:
  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "engine::PolygonCollider"; }

  const std::vector<glm::vec2>& Points() const { return points_; }
  // 3..8 finite points (std::invalid_argument). Rebuilds the collider's shapes; while the world
  // steps or delivers its events, after that.
  void SetPoints(std::vector<glm::vec2> points);

 protected:
  std::vector<ColliderShape> Shapes() const override;

 private:
  std::vector<glm::vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
