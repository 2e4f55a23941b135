/*
 * Adds a small rotation to the target each frame, scaled by the frame's duration, and drops the
 * accumulated turn when a game is reset or launched. The target is looked up once, by whichever of
 * injection, Awake or a snap back comes first, and is kept from then on.
 */
#include "gameplay/hexagons/CheeseRotationScript.hpp"

#include "platform/engine/AuthoredPath.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace Velmora::Scripts::Hexagons {

void CheeseRotationScript::ReadFields(const nlohmann::json& fields) {
  const engine::JsonReader r(fields);
  r.KnownMembers({"cheeseRotationSpeed", "targetTransform", "rotationAxis", "unscaledTime"});
  r.Read("cheeseRotationSpeed", cheeseRotationSpeed_);
  r.Read("targetTransform", targetTransformPath_);
  r.Read("unscaledTime", unscaledTime_);
  if (const auto axis = r.Optional("rotationAxis")) {
    const glm::vec3 value = axis->Vector3();
    // Written as a negated comparison so that a NaN length is refused as well as zero; the second
    // test refuses an infinite one. An axis of (0, 2, 0) has length 2 and is stored as (0, 1, 0).
    const float length = glm::length(value);
    // The turn is about the unit axis; a zero one has no direction.
    if (!(length > 0.0f) || !std::isfinite(length)) axis->Fail("the rotation axis needs a length above 0");
    rotationAxis_ = value / length;
  }
}

void CheeseRotationScript::Inject(di::Injector&) { ResolveTarget(); }

void CheeseRotationScript::ResolveTarget() {
  if (!target_) target_ = &engine::RequireAuthoredPath(*this, targetTransformPath_, "targetTransform");
}

void CheeseRotationScript::Awake() { ResolveTarget(); }

void CheeseRotationScript::Update() {
  const engine::Time& time = runtime().time();
  const double delta = unscaledTime_ ? time.RealDeltaTime() : time.DeltaTime();
  // At 30 degrees per second, a frame of 0.02 seconds turns the target by 0.6 degrees.
  const float degrees = cheeseRotationSpeed_ * static_cast<float>(delta);
  if (degrees == 0.0f) return;
  engine::Transform& turned = target_->transform();
  // The new turn is multiplied on the left, which makes the axis a world axis; on the right it
  // would be the target's own. Normalising each time keeps rounding errors from building up over
  // many frames.
  turned.SetRotation(glm::normalize(glm::angleAxis(glm::radians(degrees), rotationAxis_) * turned.Rotation()));
}

void CheeseRotationScript::SnapBack() {
  // Resolved here too, so that a Reset or Launch arriving before Awake has a target to turn.
  ResolveTarget();
  target_->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void CheeseRotationScript::Reset() { SnapBack(); }
void CheeseRotationScript::Launch() { SnapBack(); }

}  // namespace Velmora::Scripts::Hexagons
