#include "gameplay/helpers/FollowTransformScript.hpp"

#include "platform/engine/AuthoredPath.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Transform.hpp"

#include <algorithm>

namespace Velmora::Scripts::Helpers {

void FollowTransformScript::ReadFields(const nlohmann::json& fields) {
  const engine::JsonReader r(fields);
  r.KnownMembers({"targetPositionTransform", "targetScaleTransform"});
  targetPositionPath_ = r.Required("targetPositionTransform").Text();
  if (const auto value = r.Optional("targetScaleTransform")) targetScalePath_ = value->Text();
}

void FollowTransformScript::Awake() {
  targetPositionTransform =
      &engine::RequireAuthoredPath(*this, targetPositionPath_, "targetPositionTransform").transform();
  if (targetScalePath_)
    targetScaleTransform = &engine::RequireAuthoredPath(*this, *targetScalePath_, "targetScaleTransform").transform();
  initialScale = transform().LocalScale();
}

void FollowTransformScript::Update() {
  if (targetScaleTransform) {
    // NaN reads as nothing of the scale.
    const float x = targetScaleTransform->LocalScale().x;
    const float t = x > 0.0f ? std::min(x, 1.0f) : 0.0f;
    transform().SetLocalScale(initialScale * t);
  }
  transform().SetPosition(targetPositionTransform->Position() + initialDistance);
}

}  // namespace Velmora::Scripts::Helpers
