/*
 * Builds an orthographic projection from a screen size and the camera object's position, and
 * converts points both ways through it. JSON loading rejects a size that is not positive, while
 * one written by code is bounded only when a projection is made, so the public field keeps the odd
 * value.
 */
#include "platform/engine/render/Camera.hpp"

#include "platform/engine/Application.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// The sizes a projection can use: beyond them a world unit is more or less than a pixel by
// factors no scene needs, and below the smallest the scale would overflow.
constexpr float kSmallestSize = 1e-4f;
constexpr float kLargestSize = 1e6f;

}  // namespace

void Camera::ReadFields(const nlohmann::json& fields) {
  const JsonReader r(fields);
  r.KnownMembers({"enabled", "clearColor", "clearSolid", "depth", "orthographicSize", "cullingMask"});
  bool enabled = true;
  r.Read("enabled", enabled);
  SetEnabled(enabled);
  if (const auto value = r.Optional("clearColor")) clearColor = Color::Read(*value);
  r.Read("clearSolid", clearSolid);
  r.Read("depth", depth);
  r.Read("orthographicSize", orthographicSize);
  // Negated so that NaN, which fails every comparison, is refused too.
  if (!(orthographicSize > 0.0f)) r.FailAt("orthographicSize", "must be above 0");
  // Signed so that -1 can stand for all layers: the cast below makes it 0xFFFFFFFF.
  int32_t mask = -1;
  r.Read("cullingMask", mask);
  cullingMask = static_cast<uint32_t>(mask);
}

Camera::Projection Camera::ProjectionFor(int width, int height) const {
  Projection projection;
  projection.eye = gameObject().transform().Position();
  projection.width = static_cast<float>(std::max(1, width));
  projection.height = static_cast<float>(std::max(1, height));
  // NaN is handled first because std::clamp would pass it through; zero and negative sizes become
  // 1e-4, infinity 1e6.
  const float size = std::isnan(orthographicSize) ? kDefaultOrthographicSize
                                                  : std::clamp(orthographicSize, kSmallestSize, kLargestSize);
  // A size of 5 on 1920 pixels gives 192 pixels per unit.
  projection.pixelsPerUnit = projection.height / (2.0f * size);
  return projection;
}

Camera::Projection Camera::ScreenProjection() const {
  const Screen& screen = runtime().application().screen();
  return ProjectionFor(screen.Width(), screen.Height());
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const { return ScreenProjection().ToScreen(world); }

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const { return ScreenProjection().ToWorld(screen); }

}  // namespace engine
