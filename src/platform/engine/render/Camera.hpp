#pragma once
// Camera: draws the world (shapes in the x-z plane) from above, orthographically, centred on
// its object's world x and z. Enabled cameras draw in ascending depth before every canvas;
// each clears to its colour first when clearSolid is on. A shape is drawn by a camera whose
// culling mask has the bit of the shape object's layer.
//
// The view: the camera looks straight down (world -y) from its object's world position, with
// world +x to the right of the screen and world +z up it; its object's rotation and scale do
// not change the view. orthographicSize is half the visible world height, so a screen `h`
// pixels high shows h / (2 * orthographicSize) pixels per world unit, on both axes.
//
// Screen points (WorldToScreenPoint, ScreenToWorldPoint) are in pixels of the application's
// screen with the origin at its lower-left corner, x to the right, y upwards; their z is the
// distance from the camera along its view (the camera's height above the world point). A
// screen point outside 0..width, 0..height is off the screen. The renderer draws through the
// same Projection, so a projected point lands on the pixel the shape is drawn on.
//
// A screen of 0x0 (a minimised window) projects as 1x1, and an orthographicSize set by code
// to something other than a positive finite number projects as the nearest usable size (not
// a number: the default), so no projection divides by zero or gives NaN.

#include "platform/engine/Component.hpp"
#include "platform/engine/ui/Color.hpp"

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>

namespace engine {

class Camera final : public Component {
 public:
  static constexpr float kDefaultOrthographicSize = 5.0f;

  // The mapping between world and screen for one screen size.
  struct Projection {
    glm::vec3 eye{0.0f};  // the camera's world position
    float pixelsPerUnit = 1.0f;
    float width = 1.0f;  // screen size in pixels, at least 1x1
    float height = 1.0f;

    // Lower-left origin, y up; z the distance below the eye.
    glm::vec3 ToScreen(const glm::vec3& world) const {
      return {width * 0.5f + (world.x - eye.x) * pixelsPerUnit, height * 0.5f + (world.z - eye.z) * pixelsPerUnit,
              eye.y - world.y};
    }
    glm::vec3 ToWorld(const glm::vec3& screen) const {
      return {eye.x + (screen.x - width * 0.5f) / pixelsPerUnit, eye.y - screen.z,
              eye.z + (screen.y - height * 0.5f) / pixelsPerUnit};
    }
  };

  Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
  bool clearSolid = true;
  float depth = 0.0f;
  // Half the visible world height.
  float orthographicSize = kDefaultOrthographicSize;
  uint32_t cullingMask = 0xFFFFFFFFu;

  // Fields: enabled, clearColor, clearSolid, depth, orthographicSize, cullingMask.
  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "Camera"; }

  // The projection onto a screen of `width` x `height` pixels, from the camera's current pose.
  Projection ProjectionFor(int width, int height) const;
  // World point -> screen point of the application's screen.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // Screen point (x, y in pixels from the lower left, z the distance from the camera) -> world
  // point; the inverse of WorldToScreenPoint.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

 private:
  Projection ScreenProjection() const;
};

}  // namespace engine
