/*
 * Turns a list of points into separate two-ended segments, one per neighbouring pair, plus a
 * closing one for a loop. Points and loop flag are replaced together, so the world rebuilds once
 * for both.
 */
#include "platform/engine/physics/EdgeCollider.hpp"

#include "platform/engine/JsonReader.hpp"

#include <cmath>
#include <stdexcept>

namespace engine {

void EdgeCollider::ReadFields(const nlohmann::json& fields) {
  const JsonReader r(fields);
  ReadColliderFields(r, {"points", "loop"});
  // Starting from the current values lets either field be authored alone.
  std::vector<glm::vec2> points = points_;
  bool loop = loop_;
  r.Read("loop", loop);
  if (const auto value = r.Optional("points")) {
    points.clear();
    for (const JsonReader& point : value->Elements()) points.push_back(ReadPlaneVector(point));
  }
  r.Apply([&] { SetPoints(std::move(points), loop); });
}

void EdgeCollider::SetPoints(std::vector<glm::vec2> points, bool loop) {
  if (points.size() < 2)
    throw std::invalid_argument("EdgeCollider needs at least 2 points, got " + std::to_string(points.size()));
  // All points are checked before any is stored, so a throw leaves the old outline intact.
  for (const auto& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) throw std::invalid_argument("EdgeCollider points must be finite");
  points_ = std::move(points);
  loop_ = loop;
  ShapeChanged();
}

std::vector<ColliderShape> EdgeCollider::Shapes() const {
  std::vector<ColliderShape> shapes;
  for (std::size_t i = 0; i + 1 < points_.size(); ++i)
    shapes.push_back({ColliderShape::Kind::Segment, {points_[i], points_[i + 1]}, 0.0f});
  // Two points already share their only segment, so closing would double it; four looped points
  // give 3 + 1 segments.
  if (loop_ && points_.size() > 2)
    shapes.push_back({ColliderShape::Kind::Segment, {points_.back(), points_.front()}, 0.0f});
  return shapes;
}

}  // namespace engine
