#pragma once
// Conversions between world space and the physics plane: world (x, y, z) is plane (x, z);
// a turn by `a` about the up axis is a plane angle of -a (the plane is seen from above with
// the engine's left-handed axes).

#include <box2d/box2d.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cmath>

namespace engine::plane {

inline b2Vec2 ToPlane(const glm::vec3& v) { return {v.x, v.z}; }
inline glm::vec3 ToWorld(const b2Vec2& v, float y = 0.0f) { return {v.x, y, v.y}; }

// The plane angle of `rotation`'s turn about the up axis (its twist about y).
inline float PlaneAngle(const glm::quat& rotation) {
  if (std::fabs(rotation.y) < 1e-7f && std::fabs(rotation.w) < 1e-7f) return 0.0f;
  return -2.0f * std::atan2(rotation.y, rotation.w);
}

// The turn about the up axis by plane angle `angle`.
inline glm::quat TurnOf(float angle) { return glm::angleAxis(-angle, glm::vec3(0.0f, 1.0f, 0.0f)); }

// `angle` brought into (-pi, pi].
inline float WrapAngle(float angle) {
  constexpr float kPi = 3.14159265358979f;
  angle = std::remainder(angle, 2.0f * kPi);
  return angle <= -kPi ? angle + 2.0f * kPi : angle;
}

}  // namespace engine::plane
