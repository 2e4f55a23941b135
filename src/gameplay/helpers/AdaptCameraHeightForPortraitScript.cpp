/*
 * Resolves the camera once in Awake and then places it in each Update, so a change of screen shape
 * needs no event. ReadFields has to run before Awake, which looks up the path it stored.
 */
#include "gameplay/helpers/AdaptCameraHeightForPortraitScript.hpp"

#include "gameplay/helpers/ScreenProportions.hpp"
#include "platform/engine/AuthoredPath.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/render/Camera.hpp"

namespace Velmora::Scripts::Helpers {

void AdaptCameraHeightForPortraitScript::ReadFields(const nlohmann::json& fields) {
  const engine::JsonReader r(fields);
  r.KnownMembers({"referencePosition", "targetCamera"});
  referencePosition = r.Required("referencePosition").Float();
  targetCameraPath_ = r.Required("targetCamera").Text();
}

void AdaptCameraHeightForPortraitScript::Awake() {
  targetCamera = &engine::RequireAuthoredComponent<engine::Camera>(*this, targetCameraPath_, "targetCamera");
}

void AdaptCameraHeightForPortraitScript::Update() {
  const float f = PortraitFactor(runtime().application().screen());
  // Replaces the whole position, so an x or z set elsewhere goes back to 0. A reference of 10 and
  // a factor of 1.5 give (0, 15, 0).
  targetCamera->transform().SetPosition({0.0f, referencePosition * f, 0.0f});
}

}  // namespace Velmora::Scripts::Helpers
