/*
 * Turns pointer drags into a position of 0..1 per axis and places the content's RectTransform from
 * it. A press inside the viewport starts a drag; each Update then converts the pointer's movement
 * to canvas units, divides it by the scrollable range and shifts the stored position.
 * ApplyPosition alone writes the content's anchoredPosition, and OnEnable calls it to show a
 * position that was stored earlier.
 */
#include "platform/engine/ui/ScrollRect.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/ui/RectTransform.hpp"

#include <algorithm>

namespace engine {
namespace {

// NaN fails the comparison and so becomes 0.
float Clamp01(float value) { return value > 0.0f ? std::min(value, 1.0f) : 0.0f; }

}  // namespace

void ScrollRect::ReadFields(const nlohmann::json& fields) {
  const JsonReader r(fields);
  r.KnownMembers({"vertical", "horizontal", "content", "normalizedPosition"});
  r.Read("vertical", vertical);
  r.Read("horizontal", horizontal);
  r.Read("content", contentName_);
  // Read into a local so that the member receives only clamped values.
  glm::vec2 position = normalized_;
  r.Read("normalizedPosition", position);
  normalized_ = {Clamp01(position.x), Clamp01(position.y)};
}

RectTransform* ScrollRect::Content() const {
  GameObject& self = gameObject();
  GameObject* child = nullptr;
  if (!contentName_.empty())
    child = self.Find(contentName_);
  else if (self.ChildCount() > 0)
    child = &self.Child(0);
  return child ? child->GetComponent<RectTransform>() : nullptr;
}

glm::vec2 ScrollRect::Scrollable() const {
  const auto* viewport = gameObject().GetComponent<RectTransform>();
  const RectTransform* content = Content();
  if (!viewport || !content) return {0.0f, 0.0f};
  UiRect view = viewport->LayoutRect();
  UiRect inner = content->LayoutRect();
  // Content 300 high in a viewport 500 high gives 0, not -200, so an axis that already fits does
  // not move.
  return {std::max(0.0f, inner.width - view.width), std::max(0.0f, inner.height - view.height)};
}

void ScrollRect::ApplyPosition() {
  RectTransform* content = Content();
  if (!content) return;
  glm::vec2 range = Scrollable();
  if (horizontal) content->anchoredPosition.x = -normalized_.x * range.x;
  // With a range of 600, y = 1 gives offset 0 (top) and y = 0.25 gives 450.
  if (vertical) content->anchoredPosition.y = (1.0f - normalized_.y) * range.y;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
  normalized_ = {Clamp01(position.x), Clamp01(position.y)};
  if (IsAttached()) ApplyPosition();
}

void ScrollRect::OnEnable() {
  ApplyPosition();
  downSubscription_ = runtime().input().OnPointerDown().Subscribe([this](const PointerEvent& e) {
    const auto* viewport = gameObject().GetComponent<RectTransform>();
    if (!viewport || !viewport->ScreenRect().Contains(e.position)) return;
    dragging_ = true;
    lastPointer_ = e.position;
  });
}

void ScrollRect::OnDisable() {
  // The callback captures a raw `this`, so it must not outlive the enabled state.
  downSubscription_.Dispose();
  downSubscription_ = {};
  dragging_ = false;
}

void ScrollRect::Update() {
  if (!dragging_) return;
  Input& input = runtime().input();
  glm::vec2 pointer = input.PointerPosition();
  const auto* viewport = gameObject().GetComponent<RectTransform>();
  const float scale = viewport ? viewport->CanvasScale() : runtime().uiScreen().Scale();
  glm::vec2 delta = (pointer - lastPointer_) / scale;  // pixels -> canvas units, y down
  lastPointer_ = pointer;
  // Cleared after the delta is taken, so movement in the release frame still counts.
  if (!input.PointerHeld()) dragging_ = false;
  glm::vec2 range = Scrollable();
  // Dragging down (screen y grows) pulls the content down, towards its top.
  if (vertical && range.y > 0.0f) normalized_.y = Clamp01(normalized_.y + delta.y / range.y);
  // Dragging right by 50 over a range of 200 lowers x by 0.25; the range check also avoids
  // dividing by 0.
  if (horizontal && range.x > 0.0f) normalized_.x = Clamp01(normalized_.x - delta.x / range.x);
  ApplyPosition();
}

}  // namespace engine
