#include "platform/engine/physics/PolygonCollider.hpp"

#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

std::vector<glm::vec2> ReadPoints(const nlohmann::json& value, const std::string& what) {
  if (!value.is_array()) throw std::invalid_argument(what + " must be a list of [x, z] points");
  std::vector<glm::vec2> points;
  for (const auto& point : value) points.push_back(ReadPlaneVector(point, what + " points"));
  return points;
}

}  // namespace

void PolygonCollider::ReadFields(const nlohmann::json& fields) {
  ReadColliderFields(fields, "PolygonCollider", [this](const std::string& key, const nlohmann::json& value) {
    if (key != "points") return false;
    SetPoints(ReadPoints(value, "PolygonCollider field 'points'"));
    return true;
  });
}

void PolygonCollider::SetPoints(std::vector<glm::vec2> points) {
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
