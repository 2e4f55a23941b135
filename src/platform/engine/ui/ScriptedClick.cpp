#include "platform/engine/ui/ScriptedClick.hpp"

#include "platform/di/DiContainer.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/scene/SceneManager.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/log/Log.hpp"

namespace engine {

bool ClickButtonByIdentifier(Runtime& runtime, const std::string& target) {
  Button* button = nullptr;
  try {
    if (auto* manager = runtime.TrySceneManager())
      if (auto* container = manager->TryContainer()) button = container->TryResolve<Button>(target);
  } catch (const std::exception& e) {
    logging::Warning("Script click on '{}': {}", target, e.what());
  }
  if (!button)
    if (auto* object = runtime.Find(target)) button = object->GetComponent<Button>();
  if (!button) {
    logging::Warning("Script click: no button '{}' in the scene", target);
    return false;
  }
  runtime.scriptedInput().Tap(button->ScreenCentre());
  return true;
}

}  // namespace engine
