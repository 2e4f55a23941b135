#pragma once
// CircleCollider: a disc of `radius` around `center`, scaled by the larger of the object's x
// and z scales. Fields: the shared collider fields and {"radius": 0.5} (> 0).

#include "platform/engine/physics/Collider.hpp"

namespace engine {

class CircleCollider final : public Collider {
 public:
  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "engine::CircleCollider"; }

  float Radius() const { return radius_; }
  // Must be finite and > 0 (std::invalid_argument). Rebuilds the collider's shapes; while the
  // world steps or delivers its events, after that.
  void SetRadius(float radius);

 protected:
  std::vector<ColliderShape> Shapes() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
