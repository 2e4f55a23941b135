/*
 * Turns pointer downs and ups into presses and clicks for one button. It listens to the input only
 * between OnEnable and OnDisable, and pressed_ carries a press from the down to the matching up.
 * Both ends use the same hit test.
 */
#include "platform/engine/ui/Button.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/UiRaycaster.hpp"

namespace engine {

void Button::ReadFields(const nlohmann::json& fields) {
  const JsonReader r(fields);
  r.KnownMembers({"interactable"});
  r.Read("interactable", interactable);
}

glm::vec2 Button::ScreenCentre() const {
  // Without a RectTransform the result is the screen's top-left corner.
  if (const auto* rect = gameObject().GetComponent<RectTransform>()) return rect->ScreenRect().Centre();
  return {0.0f, 0.0f};
}

void Button::OnEnable() {
  Input& input = runtime().input();
  downSubscription_ = input.OnPointerDown().Subscribe([this](const PointerEvent& e) { PointerDown(e.position); });
  upSubscription_ = input.OnPointerUp().Subscribe([this](const PointerEvent& e) { PointerUp(e.position); });
}

void Button::OnDisable() {
  downSubscription_.Dispose();
  upSubscription_.Dispose();
  downSubscription_ = {};
  upSubscription_ = {};
  // A press begun before disabling must not click after enabling again.
  pressed_ = false;
}

bool Button::IsHitAt(glm::vec2 at) {
  return interactable && IsActiveAndEnabled() && UiRaycaster::Raycast(runtime(), at).button == this;
}

void Button::PointerDown(glm::vec2 at) {
  // Overwritten on every down, so a down elsewhere drops an earlier press.
  pressed_ = IsHitAt(at);
  // pressed_ first: an observer that disables the button meanwhile cancels the click.
  if (pressed_) press_.Publish(PointerEvent{at});
}

void Button::PointerUp(glm::vec2 at) {
  bool click = pressed_ && IsHitAt(at);
  // Cleared before publishing, whether or not it clicks, so one press gives at most one click.
  pressed_ = false;
  if (click) click_.Publish(rx::Unit{});
}

}  // namespace engine
