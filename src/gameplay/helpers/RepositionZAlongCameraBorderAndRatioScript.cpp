#include "gameplay/helpers/RepositionZAlongCameraBorderAndRatioScript.hpp"

#include "platform/engine/AuthoredPath.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/render/Camera.hpp"

#include <algorithm>

namespace Velmora::Scripts::Helpers {

void RepositionZAlongCameraBorderAndRatioScript::ReadFields(const nlohmann::json& fields) {
  const engine::JsonReader r(fields);
  r.KnownMembers({"targetCamera", "lowerLimit", "targetTransform", "percentage", "topMargin", "top"});
  targetCameraPath_ = r.Required("targetCamera").Text();
  lowerLimitPath_ = r.Required("lowerLimit").Text();
  targetTransformPath_ = r.Required("targetTransform").Text();
  percentage = r.Required("percentage").Float();
  topMargin = r.Required("topMargin").Float();
  top = r.Required("top").Bool();
}

void RepositionZAlongCameraBorderAndRatioScript::Awake() {
  targetCamera = &engine::RequireAuthoredComponent<engine::Camera>(*this, targetCameraPath_, "targetCamera");
  lowerLimit = &engine::RequireAuthoredPath(*this, lowerLimitPath_, "lowerLimit").transform();
  targetTransform = &engine::RequireAuthoredPath(*this, targetTransformPath_, "targetTransform").transform();
}

RepositionZAlongCameraBorderAndRatioScript::Inputs RepositionZAlongCameraBorderAndRatioScript::Current() const {
  const engine::Screen& screen = runtime().application().screen();
  return {percentage,
          topMargin,
          top,
          screen.Width(),
          screen.Height(),
          targetCamera->transform().Position(),
          targetCamera->orthographicSize,
          lowerLimit->Position().z};
}

void RepositionZAlongCameraBorderAndRatioScript::Update() {
  const Inputs now = Current();
  if (placed_ && now == last_) return;
  placed_ = true;
  last_ = now;
  ++placements_;
  const float edgeY = top ? static_cast<float>(now.screenHeight) : 0.0f;
  const glm::vec3 edge = targetCamera->ScreenToWorldPoint({static_cast<float>(now.screenWidth) * 0.5f, edgeY, 0.0f});
  const float z0 = edge.z - topMargin;
  const float v = (z0 - now.lowerLimitZ) * percentage + now.lowerLimitZ;
  glm::vec3 position = targetTransform->Position();
  position.z = top ? std::min(z0, v) : std::max(z0, v);
  targetTransform->SetPosition(position);
}

}  // namespace Velmora::Scripts::Helpers
