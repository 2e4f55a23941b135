/*
 * Fits the camera's size to the screen in each Update, using a camera looked up once in Awake from
 * the path that ReadFields stored.
 */
#include "gameplay/helpers/AdaptCameraOrthoGraphicSizeForPortraitScript.hpp"

#include "gameplay/helpers/ScreenProportions.hpp"
#include "platform/engine/AuthoredPath.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/render/Camera.hpp"

#include <limits>

namespace Velmora::Scripts::Helpers {

void AdaptCameraOrthoGraphicSizeForPortraitScript::ReadFields(const nlohmann::json& fields) {
  const engine::JsonReader r(fields);
  r.KnownMembers({"referencePosition", "targetCamera"});
  // The view's scale divides by the size.
  referencePosition = r.Required("referencePosition").Float(std::numeric_limits<float>::min());
  targetCameraPath_ = r.Required("targetCamera").Text();
}

void AdaptCameraOrthoGraphicSizeForPortraitScript::Awake() {
  targetCamera = &engine::RequireAuthoredComponent<engine::Camera>(*this, targetCameraPath_, "targetCamera");
}

void AdaptCameraOrthoGraphicSizeForPortraitScript::Update() {
  // Computed from the authored reference, not from the last size, so the factor does not build up
  // over frames: 5 with a factor of 2 stays at 10. A size written elsewhere lasts only until the
  // next Update.
  targetCamera->orthographicSize = referencePosition * PortraitFactor(runtime().application().screen());
}

}  // namespace Velmora::Scripts::Helpers
