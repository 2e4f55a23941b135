/*
 * Describes a rectangle as one four-cornered polygon around the local origin; the world adds the
 * centre and scale when it builds fixtures from it.
 */
#include "platform/engine/physics/BoxCollider.hpp"

#include "platform/engine/JsonReader.hpp"

#include <cmath>
#include <stdexcept>

namespace engine {

void BoxCollider::ReadFields(const nlohmann::json& fields) {
  const JsonReader r(fields);
  ReadColliderFields(r, {"size"});
  if (const auto value = r.Optional("size")) {
    const glm::vec2 size = ReadPlaneVector(*value);
    value->Apply([&] { SetSize({size.x, 0.0f, size.y}); });
  }
}

void BoxCollider::SetSize(const glm::vec3& size) {
  if (!std::isfinite(size.x) || !std::isfinite(size.z) || size.x <= 0.0f || size.z <= 0.0f)
    throw std::invalid_argument("BoxCollider field 'size' must be > 0 along x and z");
  size_ = {size.x, size.z};
  ShapeChanged();
}

std::vector<ColliderShape> BoxCollider::Shapes() const {
  // The second plane coordinate is z: a size of 2 by 4 gives corners (-1, -2), (1, -2), (1, 2) and
  // (-1, 2).
  const glm::vec2 h = size_ * 0.5f;
  return {ColliderShape{ColliderShape::Kind::Polygon, {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}, 0.0f}};
}

}  // namespace engine
