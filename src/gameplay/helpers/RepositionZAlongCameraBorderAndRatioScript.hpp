#pragma once
// RepositionZAlongCameraBorderAndRatioScript: keeps an object at a share of the way between the
// screen's top (or bottom) edge, as the camera shows it on the board, and a lower limit.
//
// Placing: E = the world point of the screen point (width / 2, height when `top` else 0);
// z0 = E.z - topMargin; v = lowerLimit.z + (z0 - lowerLimit.z) x percentage. The target keeps
// its x and y and takes z = min(z0, v) when `top`, else max(z0, v): never past the edge less its
// margin.
//
// It places in its first frame, and then only in a frame where something it places from has
// changed: percentage, topMargin, top, the screen's size, the camera's position or orthographic
// size, or the lower limit's z. (The camera's size may be fitted to the screen by another
// component later in the same frame as a resize; following the camera too places the target
// again in the next frame instead of leaving it where the old view put it.) Moving the target
// by other means is left alone until then.
//
// Authored fields: {"targetCamera": "path" (a Camera), "lowerLimit": "path", "targetTransform":
// "path", "percentage": number, "topMargin": number, "top": bool}

#include "platform/engine/Component.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Velmora::Scripts::Helpers {

class RepositionZAlongCameraBorderAndRatioScript final : public engine::Component {
 public:
  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override {
    return "Velmora::Scripts::Helpers::RepositionZAlongCameraBorderAndRatioScript";
  }

  float percentage = 0.0f;
  float topMargin = 0.0f;
  bool top = false;

  // How many times it has placed its target.
  int64_t Placements() const { return placements_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  // What a placement was made from.
  struct Inputs {
    float percentage = 0.0f;
    float topMargin = 0.0f;
    bool top = false;
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    glm::vec3 cameraPosition{0.0f};
    float orthographicSize = 0.0f;
    float lowerLimitZ = 0.0f;
    bool operator==(const Inputs&) const = default;
  };

  Inputs Current() const;

  std::string targetCameraPath_, lowerLimitPath_, targetTransformPath_;
  engine::Camera* targetCamera = nullptr;
  engine::Transform* lowerLimit = nullptr;
  engine::Transform* targetTransform = nullptr;
  Inputs last_;
  bool placed_ = false;
  int64_t placements_ = 0;
};

}  // namespace Velmora::Scripts::Helpers
