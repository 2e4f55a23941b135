/*
 * Checks and stores the corner points of a polygon and hands them to the collider base as a single
 * shape. JSON loading goes through the same setter as code, so both meet the same limits.
 */
#include "platform/engine/physics/PolygonCollider.hpp"

#include "platform/engine/JsonReader.hpp"

#include <cmath>
#include <stdexcept>

namespace engine {

void PolygonCollider::ReadFields(const nlohmann::json& fields) {
  const JsonReader r(fields);
  ReadColliderFields(r, {"points"});
  if (const auto value = r.Optional("points")) {
    std::vector<glm::vec2> points;
    for (const JsonReader& point : value->Elements()) points.push_back(ReadPlaneVector(point));
    value->Apply([&] { SetPoints(std::move(points)); });
  }
}

void PolygonCollider::SetPoints(std::vector<glm::vec2> points) {
  // Both checks come before the assignment, so a rejected list leaves the old points in place.
  if (points.size() < 3 || points.size() > 8)
    throw std::invalid_argument("PolygonCollider needs 3 to 8 points, got " + std::to_string(points.size()));
  for (const auto& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
      throw std::invalid_argument("PolygonCollider points must be finite");
  points_ = std::move(points);
  ShapeChanged();
}

std::vector<ColliderShape> PolygonCollider::Shapes() const {
  return {ColliderShape{ColliderShape::Kind::Polygon, points_, 0.0f}};
}

}  // namespace engine
