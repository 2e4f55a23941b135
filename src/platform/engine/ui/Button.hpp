#pragma once
// Button: publishes OnPointerDown when the pointer goes down over it, and OnClick when the
// pointer goes down and comes up over it.
//
// A press starts on pointer down when this button is the raycast hit (see UiRaycaster: the
// topmost catcher, with this button on it or above it) and it is interactable; OnPointerDown
// publishes it at once, with the pointer's position (screen pixels from the top-left corner),
// so an area that acts on touch does not wait for the release. Every pointer down is its own
// press: several taps within one frame give as many presses, in order. The press clicks on
// pointer up when the hit is still this button and it is still interactable. An up elsewhere,
// or the button going inactive or disabled meanwhile, cancels the click. A button that is not
// interactable still catches the pointer (it blocks what lies under it) but is never pressed.
// Both streams come from the runtime's input (mouse, the first finger of a touch, scripted taps
// and clicks), and their observers are called through the callback boundary.

#include "platform/engine/Component.hpp"
#include "platform/engine/GuardedSubject.hpp"
#include "platform/engine/input/Input.hpp"
#include "platform/rx/Disposable.hpp"
#include "platform/rx/Unit.hpp"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

namespace engine {

class Button final : public Component {
 public:
  bool interactable = true;

  // Fields: interactable.
  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "Button"; }

  rx::Observable<rx::Unit> OnClick() { return click_.AsObservable(); }
  rx::Observable<PointerEvent> OnPointerDown() { return press_.AsObservable(); }

  // The centre of the button's rectangle in screen pixels (where a scripted click taps).
  glm::vec2 ScreenCentre() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PointerDown(glm::vec2 at);
  void PointerUp(glm::vec2 at);
  bool IsHitAt(glm::vec2 at);

  GuardedSubject<rx::Unit> click_{"Button.OnClick observer"};
  GuardedSubject<PointerEvent> press_{"Button.OnPointerDown observer"};
  rx::Subscription downSubscription_;
  rx::Subscription upSubscription_;
  bool pressed_ = false;
};

}  // namespace engine
