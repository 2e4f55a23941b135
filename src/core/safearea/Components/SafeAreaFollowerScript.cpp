#include "core/safearea/Components/SafeAreaFollowerScript.hpp"

#include "core/safearea/SafeAreaProviderController.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/ui/FieldReading.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/log/Log.hpp"

namespace Common::Engine {

void SafeAreaFollowerScript::ReadNoInjectionVersion(const nlohmann::json& fields) {
  engine::ui_fields::Read(fields, "noInjectionVersion", noInjectionVersion);
}

void SafeAreaFollowerScript::Inject(di::Injector& in) {
  if (!noInjectionVersion) in(safeAreaProvider);
}

void SafeAreaFollowerScript::Awake() {
  if (noInjectionVersion) {
    ownProvider = std::make_unique<Common::Component::SafeAreaProviderController>();
    safeAreaProvider = ownProvider.get();
  }
}

void SafeAreaFollowerScript::Update() {
  if (safeAreaProvider == nullptr) return;
  const engine::ScreenRect area = safeAreaProvider->SafeArea();
  if (area == lastSafeArea) return;
  const engine::Screen& screen = runtime().application().screen();
  const glm::vec2 size{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
  if (Apply(area, size)) lastSafeArea = area;
}

engine::RectTransform* SafeAreaFollowerScript::FindRectTransform(const std::string& path, const char* field) {
  engine::GameObject* target = path.empty() ? &gameObject() : gameObject().Find(path);
  engine::RectTransform* rect = target != nullptr ? target->GetComponent<engine::RectTransform>() : nullptr;
  if (rect == nullptr) logging::Error("{}: no RectTransform at \"{}\" ({})", Describe(), path, field);
  return rect;
}

}  // namespace Common::Engine
