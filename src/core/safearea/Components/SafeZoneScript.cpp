#include "core/safearea/Components/SafeZoneScript.hpp"

#include "core/safearea/Helpers/SafeAreaLayout.hpp"
#include "core/safearea/SafeAreaProviderController.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/ui/FieldReading.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/log/Log.hpp"

namespace Common::Engine {

void SafeZoneScript::ReadFields(const nlohmann::json& fields) {
  engine::ui_fields::Check(fields, {"rectTransform", "noInjectionVersion"});
  if (fields.is_object() && fields.contains("rectTransform")) {
    std::string path;
    engine::ui_fields::Read(fields, "rectTransform", path);
    rectTransformPath = path;
  }
  ReadNoInjectionVersion(fields);
}

void SafeZoneScript::Start() {
  if (rectTransformPath) rectTransform = FindRectTransform(*rectTransformPath, "rectTransform");
}

bool SafeZoneScript::Apply(const engine::ScreenRect& area, glm::vec2 screenSize) {
  const std::optional<AnchorRange> anchors = FittedAnchors(area, screenSize);
  if (!anchors) return false;
  if (rectTransform != nullptr) {
    rectTransform->anchorMin = anchors->min;
    rectTransform->anchorMax = anchors->max;
  }
  return true;
}

}  // namespace Common::Engine
