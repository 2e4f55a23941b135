#pragma once
// RectTransform: the layout of an interface object inside its parent's rectangle.
//
// Units are reference units of the canvas (see UiScreen, and CanvasScaler for a canvas with its
// own reference resolution), y up, origin at the bottom-left of the parent. The anchors (0..1 of the parent's
// rectangle) give a reference area; the size is the anchors' span of the parent plus sizeDelta; the pivot (0..1 of the
// own rectangle) sits at the anchor reference point (the anchors' area at the pivot's fraction) plus anchoredPosition.
// An object that carries a Canvas, or whose parent has no RectTransform, lays out against the whole canvas.
//
// The object's Transform local scale (x, y) scales its drawn rectangle and everything below it
// about its pivot; rotation is ignored. Nothing is cached: a write anywhere up the chain is
// seen by the next query.

#include "platform/engine/Component.hpp"
#include "platform/engine/tween/TweenTargets.hpp"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

namespace engine {

class Canvas;

// An axis-aligned rectangle: x, y its minimum corner.
struct UiRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  bool Contains(glm::vec2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
  glm::vec2 Centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool operator==(const UiRect&) const = default;
};

class RectTransform final : public Component, public IAnchoredPositionTarget, public IAnchorMaxTarget {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};

  // Fields: anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta ([x, y] each).
  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "RectTransform"; }

  // What tweens drive.
  glm::vec2 AnchoredPosition() const override { return anchoredPosition; }
  void SetAnchoredPosition(const glm::vec2& position) override { anchoredPosition = position; }
  glm::vec2 AnchorMax() const override { return anchorMax; }
  void SetAnchorMax(const glm::vec2& anchor) override { anchorMax = anchor; }

  // The laid-out rectangle in canvas units, before any scale.
  UiRect LayoutRect() const;
  // The drawn rectangle in canvas units (scales of this object and its ancestors applied).
  UiRect CanvasRect() const;
  // The drawn rectangle in screen pixels of the runtime's UiScreen, top-left origin, y down.
  UiRect ScreenRect() const;
  // Pixels per canvas unit of the canvas this object is laid out in: its enabled CanvasScaler's
  // scale factor, else the UiScreen's scale.
  float CanvasScale() const;

  // The canvas this object is laid out in (own or nearest ancestor's); nullptr when none.
  Canvas* RootCanvas() const;

 private:
  struct Placement;
  Placement Place() const;
};

}  // namespace engine
