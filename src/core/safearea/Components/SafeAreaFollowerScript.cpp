/*
 * Polls the safe area once per frame and asks the subclass for a layout only while the area
 * differs from the last one applied. The provider comes from the container or from an object made
 * in Awake, depending on a flag that must therefore be read before both steps. The path helpers
 * let subclasses turn configured paths into objects, giving null and a logged error on failure.
 */
#include "core/safearea/Components/SafeAreaFollowerScript.hpp"

#include "core/safearea/SafeAreaProviderController.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/log/Log.hpp"

#include <string_view>

namespace Common::Engine {

void SafeAreaFollowerScript::ReadNoInjectionVersion(const nlohmann::json& fields) {
  engine::JsonReader(fields).Read("noInjectionVersion", noInjectionVersion);
}

void SafeAreaFollowerScript::Inject(di::Injector& in) {
  if (!noInjectionVersion) in(safeAreaProvider);
}

void SafeAreaFollowerScript::Awake() {
  if (noInjectionVersion) {
    ownProvider = std::make_unique<SafeAreaProviderController>();
    safeAreaProvider = ownProvider.get();
  }
}

void SafeAreaFollowerScript::Update() {
  if (safeAreaProvider == nullptr) return;
  const engine::ScreenRect area = safeAreaProvider->SafeArea();
  EveryFrame(area);
  if (area == lastSafeArea) return;
  const engine::Screen& screen = runtime().application().screen();
  const glm::vec2 size{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
  if (Apply(area, size)) lastSafeArea = area;
}

engine::GameObject* SafeAreaFollowerScript::FindObject(const std::string& path, const char* field) {
  engine::GameObject* target = &gameObject();
  std::string_view rest = path;
  // "../../Other" steps up twice and leaves "Other" for Find, while ".." alone leaves nothing, so
  // the parent itself is the result.
  while (target != nullptr && rest.substr(0, 2) == "..") {
    if (rest.size() == 2) {
      rest = {};
    } else if (rest[2] == '/') {
      rest.remove_prefix(3);
    } else {
      break;  // a name that starts with "..", looked up below
    }
    target = target->Parent();
  }
  // Steps that ran past the topmost object leave target null, so Find is skipped and the error is
  // logged.
  if (target != nullptr && !rest.empty()) target = target->Find(rest);
  if (target == nullptr) logging::Error("{}: no object at \"{}\" ({})", Describe(), path, field);
  return target;
}

engine::RectTransform* SafeAreaFollowerScript::FindRectTransform(const std::string& path, const char* field) {
  engine::GameObject* target = FindObject(path, field);
  engine::RectTransform* rect = target != nullptr ? target->GetComponent<engine::RectTransform>() : nullptr;
  // FindObject has already logged a missing object, so only a missing component is reported here.
  if (target != nullptr && rect == nullptr)
    logging::Error("{}: no RectTransform at \"{}\" ({})", Describe(), path, field);
  return rect;
}

}  // namespace Common::Engine
