/*
 * Describes a disc as one circle piece at the local origin with its unscaled radius, which the
 * world reads whenever it builds the fixture.
 */
#include "platform/engine/physics/CircleCollider.hpp"

#include "platform/engine/JsonReader.hpp"

#include <cmath>
#include <stdexcept>

namespace engine {

void CircleCollider::ReadFields(const nlohmann::json& fields) {
  const JsonReader r(fields);
  ReadColliderFields(r, {"radius"});
  if (const auto value = r.Optional("radius")) value->Apply([&] { SetRadius(value->Float()); });
}

void CircleCollider::SetRadius(float radius) {
  // NaN <= 0 is false, so the finite test is what keeps NaN out.
  if (!std::isfinite(radius) || radius <= 0.0f)
    throw std::invalid_argument("CircleCollider field 'radius' must be a number > 0");
  radius_ = radius;
  ShapeChanged();
}

std::vector<ColliderShape> CircleCollider::Shapes() const {
  return {ColliderShape{ColliderShape::Kind::Circle, {glm::vec2(0.0f)}, radius_}};
}

}  // namespace engine
