/*
 * Turns an authored transform about the up axis, frame by frame, while the component is enabled.
 * Inject and Awake both go through Resolve, which looks the path up once; Reset switches the
 * turning off and restores the identity rotation, and Launch switches it on.
 */
#include "gameplay/shooting/ShootRotationScript.hpp"

#include "platform/engine/AuthoredPath.hpp"
#include "platform/engine/EulerAngles.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"

#include <cmath>

namespace Velmora::Scripts::Shooting {

void ShootRotationScript::ReadFields(const nlohmann::json& fields) {
  const engine::JsonReader r(fields);
  r.KnownMembers({"cheeseRotationSpeed", "targetTransform"});
  cheeseRotationSpeed_ = r.Required("cheeseRotationSpeed").Float();
  // Only an exact zero is refused; a negative speed passes and turns the other way.
  if (cheeseRotationSpeed_ == 0.0f) r.FailAt("cheeseRotationSpeed", "must not be 0: the turret would never turn");
  r.Read("targetTransform", targetTransformPath_);
}

void ShootRotationScript::Inject(di::Injector&) { Resolve(); }

void ShootRotationScript::Awake() { Resolve(); }

void ShootRotationScript::Resolve() {
  // Whichever caller comes first does the lookup; the later one finds the pointer set and keeps
  // it.
  if (targetTransform_ == nullptr)
    targetTransform_ = &engine::RequireAuthoredPath(*this, targetTransformPath_, "targetTransform").transform();
}

void ShootRotationScript::Reset() {
  SetEnabled(false);
  targetTransform_->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void ShootRotationScript::Launch() { SetEnabled(true); }

void ShootRotationScript::Update() {
  // At 90 degrees per second, a frame of 0.02 s turns 1.8 degrees.
  const float degrees = cheeseRotationSpeed_ * static_cast<float>(runtime().time().DeltaTime());
  // About the world's up axis: the turn is applied on top of the turret's present rotation.
  targetTransform_->SetRotation(engine::QuaternionFromEuler({0.0f, degrees, 0.0f}) * targetTransform_->Rotation());
}

}  // namespace Velmora::Scripts::Shooting
