/*
 * Moves one object along z with the screen's shape, from a reference and a path that ReadFields
 * must store before Awake resolves the path.
 */
#include "gameplay/helpers/AdaptZPositionForPortraitScript.hpp"

#include "gameplay/helpers/ScreenProportions.hpp"
#include "platform/engine/AuthoredPath.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"

namespace Velmora::Scripts::Helpers {

void AdaptZPositionForPortraitScript::ReadFields(const nlohmann::json& fields) {
  const engine::JsonReader r(fields);
  r.KnownMembers({"referencePosition", "targetTransform"});
  referencePosition = r.Required("referencePosition").Float();
  targetTransformPath_ = r.Required("targetTransform").Text();
}

void AdaptZPositionForPortraitScript::Awake() {
  // Only the transform is taken, so the target needs no particular component. The pointer is kept
  // for the later updates.
  targetTransform = &engine::RequireAuthoredPath(*this, targetTransformPath_, "targetTransform").transform();
}

void AdaptZPositionForPortraitScript::Update() {
  const float f = PortraitFactor(runtime().application().screen());
  // A reference of -4 and a factor of 1.5 give (0, 0, -6); x and y are put back to 0 as well.
  targetTransform->SetPosition({0.0f, 0.0f, referencePosition * f});
}

}  // namespace Velmora::Scripts::Helpers
