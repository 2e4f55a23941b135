/*
 * Computes where an interface object lies by climbing to its canvas and applying each level's
 * anchors, size and pivot on the way back down. Place does this afresh for each query and carries
 * scaling apart from layout, so a scaled parent does not change its children's laid-out sizes.
 * CanvasRect applies the scaling, and ScreenRect then turns the result into pixels with y down.
 */
#include "platform/engine/ui/RectTransform.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/CanvasScaler.hpp"

namespace engine {

// The layout rectangle of an object and the map from layout space to drawn canvas space
// (p -> p * scale + offset), which carries the scales of the object and its ancestors.
struct RectTransform::Placement {
  UiRect layout;
  glm::vec2 scale{1.0f};
  glm::vec2 offset{0.0f};
};

void RectTransform::ReadFields(const nlohmann::json& fields) {
  const JsonReader r(fields);
  r.KnownMembers({"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"});
  r.Read("anchorMin", anchorMin);
  r.Read("anchorMax", anchorMax);
  r.Read("pivot", pivot);
  r.Read("anchoredPosition", anchoredPosition);
  r.Read("sizeDelta", sizeDelta);
}

RectTransform::Placement RectTransform::Place() const {
  GameObject& self = gameObject();
  Placement parent;
  const RectTransform* parentRect = nullptr;
  // An object with its own canvas ignores its parent's rectangle and starts from the whole screen.
  if (!self.GetComponent<Canvas>() && self.Parent()) parentRect = self.Parent()->GetComponent<RectTransform>();
  if (parentRect) {
    parent = parentRect->Place();
  } else {
    const UiScreen& screen = runtime().uiScreen();
    // Dividing the pixels by the scale gives canvas units: 1080 pixels at scale 2 are 540 units.
    const float scale = CanvasScale();
    parent.layout = {0.0f, 0.0f, static_cast<float>(screen.Width()) / scale,
                     static_cast<float>(screen.Height()) / scale};
  }
  const UiRect& p = parent.layout;
  glm::vec2 areaMin{p.x + p.width * anchorMin.x, p.y + p.height * anchorMin.y};
  glm::vec2 areaMax{p.x + p.width * anchorMax.x, p.y + p.height * anchorMax.y};
  // Along one axis, a parent 1000 wide with anchors 0.25 and 0.75, sizeDelta -100, pivot 0.5 and
  // anchoredPosition 20 gives size 400, pivot point 520 and origin 320.
  glm::vec2 size = areaMax - areaMin + sizeDelta;
  glm::vec2 pivotPoint = areaMin + (areaMax - areaMin) * pivot + anchoredPosition;
  glm::vec2 origin = pivotPoint - size * pivot;

  Placement placed;
  placed.layout = {origin.x, origin.y, size.x, size.y};
  // Own scale about the pivot, in layout space, then the parent's map.
  glm::vec2 own{self.transform().LocalScale().x, self.transform().LocalScale().y};
  // This offset keeps the pivot in place: with pivot 100 and scale 2 it is -100, so 100 stays at
  // 100 and 150 moves to 200.
  glm::vec2 ownOffset = pivotPoint - pivotPoint * own;
  placed.scale = parent.scale * own;
  // The own map runs first, so its offset is scaled by the parent too.
  placed.offset = parent.scale * ownOffset + parent.offset;
  return placed;
}

UiRect RectTransform::LayoutRect() const { return Place().layout; }

UiRect RectTransform::CanvasRect() const {
  Placement placed = Place();
  glm::vec2 a = glm::vec2(placed.layout.x, placed.layout.y) * placed.scale + placed.offset;
  glm::vec2 b =
      glm::vec2(placed.layout.x + placed.layout.width, placed.layout.y + placed.layout.height) * placed.scale +
      placed.offset;
  // A negative scale swaps the corners; sorting them keeps width and height from going negative.
  glm::vec2 lo = glm::min(a, b);
  glm::vec2 hi = glm::max(a, b);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

UiRect RectTransform::ScreenRect() const {
  const UiScreen& screen = runtime().uiScreen();
  float s = CanvasScale();
  UiRect r = CanvasRect();
  // The top edge, r.y + r.height, becomes the y of the result: in a screen 1000 high at scale 2, y
  // 100 and height 50 give 700.
  return {r.x * s, static_cast<float>(screen.Height()) - (r.y + r.height) * s, r.width * s, r.height * s};
}

float RectTransform::CanvasScale() const {
  if (const Canvas* canvas = RootCanvas())
    if (const auto* scaler = canvas->gameObject().GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
      return scaler->ScaleFactor();
  return runtime().uiScreen().Scale();
}

Canvas* RectTransform::RootCanvas() const {
  // Stops at the nearest canvas, which may itself lie inside another and so fail IsRootCanvas.
  for (GameObject* object = &gameObject(); object; object = object->Parent())
    if (auto* canvas = object->GetComponent<Canvas>()) return canvas;
  return nullptr;
}

}  // namespace engine
