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
  engine::ui_fields::Read(fields, "noInjectionVersion", noInjectionVersion);
}

void SafeZoneScript::Inject(di::Injector& in) {
  if (!noInjectionVersion) in(safeAreaProvider);
}

void SafeZoneScript::Awake() {
  if (noInjectionVersion) {
    ownProvider = std::make_unique<Common::Component::SafeAreaProviderController>();
    safeAreaProvider = ownProvider.get();
  }
}

void SafeZoneScript::Start() {
  if (!rectTransformPath) return;
  engine::GameObject* target = rectTransformPath->empty() ? &gameObject() : gameObject().Find(*rectTransformPath);
  if (target != nullptr) rectTransform = target->GetComponent<engine::RectTransform>();
  if (rectTransform == nullptr) {
    logging::Error("{}: no RectTransform at \"{}\"", Describe(), *rectTransformPath);
  }
}

void SafeZoneScript::Update() {
  if (safeAreaProvider == nullptr) return;
  const engine::ScreenRect area = safeAreaProvider->SafeArea();
  if (area == lastSafeArea) return;
  const engine::Screen& screen = runtime().application().screen();
  const glm::vec2 size{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
  const std::optional<AnchorRange> anchors = FittedAnchors(area, size);
  if (!anchors) return;
  lastSafeArea = area;
  if (rectTransform != nullptr) {
    rectTransform->anchorMin = anchors->min;
    rectTransform->anchorMax = anchors->max;
  }
}

}  // namespace Common::Engine
