/*
 * Lets input scripts find a button by identifier, ask whether it can be used, and tap it. Both
 * entry points share one lookup, but only the query tests the button's state and what covers it.
 * The click just sends a tap to the scripted input, so a script that needs the button ready has to
 * query first.
 */
#include "platform/engine/ui/ScriptedClick.hpp"

#include "platform/di/DiContainer.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/scene/SceneManager.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/UiRaycaster.hpp"
#include "platform/log/Log.hpp"

namespace engine {

namespace {

Button* FindButton(Runtime& runtime, const std::string& target) {
  Button* button = nullptr;
  // A lookup that throws is logged and treated as not found, so the search by object path below
  // still runs.
  try {
    if (auto* manager = runtime.TrySceneManager())
      if (auto* container = manager->TryContainer()) button = container->TryResolve<Button>(target);
  } catch (const std::exception& e) {
    logging::Warning("Script click on '{}': {}", target, e.what());
  }
  if (!button)
    if (auto* object = runtime.Find(target)) button = object->GetComponent<Button>();
  return button;
}

}  // namespace

bool IsButtonClickableByIdentifier(Runtime& runtime, const std::string& target) {
  Button* button = FindButton(runtime, target);
  if (!button || !button->interactable || !button->IsActiveAndEnabled()) return false;
  // Still fading in or out (a menu or popup animating) is not yet what a player can use.
  if (CanvasGroup::EffectiveAlpha(button->gameObject()) < 0.999f) return false;
  // Compares against this very button, so anything else caught at its centre makes the answer
  // false.
  return UiRaycaster::Raycast(runtime, button->ScreenCentre()).button == button;
}

bool ClickButtonByIdentifier(Runtime& runtime, const std::string& target) {
  Button* button = FindButton(runtime, target);
  if (!button) {
    logging::Warning("Script click: no button '{}' in the scene", target);
    return false;
  }
  const glm::vec2 at = button->ScreenCentre();
  logging::Info("Script: click on '{}' at ({:.0f}, {:.0f})", target, at.x, at.y);
  runtime.scriptedInput().Tap(at);
  // True means that the tap was sent, not that the button received it.
  return true;
}

}  // namespace engine
