#pragma once
// EdgeCollider: a line through 2 or more points in the local plane (x, z), solid from both
// sides; with `loop` the last point joins the first. Fields: the shared collider fields and
// {"points": [[x, z], ...], "loop": false}. Segments too short to collide are left out.

#include "platform/engine/physics/Collider.hpp"

namespace engine {

class EdgeCollider final : public Collider {
 public:
  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "engine::EdgeCollider"; }

  const std::vector<glm::vec2>& Points() const { return points_; }
  // At least 2 finite points (std::invalid_argument). Rebuilds the collider's shapes; while the
  // world steps or delivers its events, after that.
  void SetPoints(std::vector<glm::vec2> points, bool loop = false);
  bool Loop() const { return loop_; }

 protected:
  std::vector<ColliderShape> Shapes() const override;

 private:
  std::vector<glm::vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
  bool loop_ = false;
};

}  // namespace engine
