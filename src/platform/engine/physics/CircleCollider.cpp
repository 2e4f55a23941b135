#include "platform/engine/physics/CircleCollider.hpp"

#include <cmath>
#include <stdexcept>

namespace engine {

void CircleCollider::ReadFields(const nlohmann::json& fields) {
  ReadColliderFields(fields, "CircleCollider", [this](const std::string& key, const nlohmann::json& value) {
    if (key != "radius") return false;
    if (!value.is_number()) throw std::invalid_argument("CircleCollider field 'radius' must be a number > 0");
    SetRadius(value.get<float>());
    return true;
  });
}

void CircleCollider::SetRadius(float radius) {
  if (!std::isfinite(radius) || radius <= 0.0f)
    throw std::invalid_argument("CircleCollider field 'radius' must be a number > 0");
  radius_ = radius;
  ShapeChanged();
}

std::vector<ColliderShape> CircleCollider::Shapes() const {
  return {ColliderShape{ColliderShape::Kind::Circle, {glm::vec2(0.0f)}, radius_}};
}

}  // namespace engine
