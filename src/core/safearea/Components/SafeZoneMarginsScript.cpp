#include "core/safearea/Components/SafeZoneMarginsScript.hpp"

#include "core/safearea/Helpers/SafeAreaLayout.hpp"
#include "core/safearea/SafeAreaProviderController.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/ui/FieldReading.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/log/Log.hpp"

namespace Common::Engine {

namespace {
constexpr std::array<const char*, 4> kPanelFields = {"topRectTransform", "bottomRectTransform", "leftRectTransform",
                                                     "rightRectTransform"};
}

void SafeZoneMarginsScript::ReadFields(const nlohmann::json& fields) {
  engine::ui_fields::Check(fields, {"topRectTransform", "bottomRectTransform", "leftRectTransform",
                                    "rightRectTransform", "noInjectionVersion"});
  for (std::size_t i = 0; i < kPanelFields.size(); ++i) {
    if (fields.is_object() && fields.contains(kPanelFields[i])) {
      std::string path;
      engine::ui_fields::Read(fields, kPanelFields[i], path);
      panelPaths[i] = path;
    }
  }
  engine::ui_fields::Read(fields, "noInjectionVersion", noInjectionVersion);
}

void SafeZoneMarginsScript::Inject(di::Injector& in) {
  if (!noInjectionVersion) in(safeAreaProvider);
}

void SafeZoneMarginsScript::Awake() {
  if (noInjectionVersion) {
    ownProvider = std::make_unique<Common::Component::SafeAreaProviderController>();
    safeAreaProvider = ownProvider.get();
  }
}

void SafeZoneMarginsScript::Start() {
  for (std::size_t i = 0; i < panelPaths.size(); ++i) {
    if (!panelPaths[i]) continue;
    engine::GameObject* target = panelPaths[i]->empty() ? &gameObject() : gameObject().Find(*panelPaths[i]);
    if (target != nullptr) panels[i] = target->GetComponent<engine::RectTransform>();
    if (panels[i] == nullptr) {
      logging::Error("{}: no RectTransform at \"{}\" ({})", Describe(), *panelPaths[i], kPanelFields[i]);
    }
  }
}

void SafeZoneMarginsScript::Update() {
  if (safeAreaProvider == nullptr) return;
  const engine::ScreenRect area = safeAreaProvider->SafeArea();
  if (area == lastSafeArea) return;
  const engine::Screen& screen = runtime().application().screen();
  const glm::vec2 size{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
  const std::optional<SafeAreaMargins> margins = MarginAnchors(area, size);
  if (!margins) return;
  lastSafeArea = area;
  const std::array<const AnchorRange*, 4> ranges = {&margins->top, &margins->bottom, &margins->left, &margins->right};
  for (std::size_t i = 0; i < panels.size(); ++i) {
    if (panels[i] == nullptr) continue;
    panels[i]->anchorMin = ranges[i]->min;
    panels[i]->anchorMax = ranges[i]->max;
  }
}

}  // namespace Common::Engine
