#pragma once
// Button: publishes OnClick when the pointer goes down and comes up over it.
//
// A press starts on pointer down when this button is the raycast hit (see UiRaycaster: the
// topmost catcher, with this button on it or above it) and it is interactable; it clicks on
// pointer up when the hit is still this button and it is still interactable. An up elsewhere,
// or the button going inactive or disabled meanwhile, cancels the press. A button that is not
// interactable still catches the pointer (it blocks what lies under it) but never clicks.
// Observers are called through the callback boundary.

#include "platform/engine/Component.hpp"
#include "platform/engine/GuardedSubject.hpp"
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
  rx::Subscription downSubscription_;
  rx::Subscription upSubscription_;
  bool pressed_ = false;
};

}  // namespace engine
