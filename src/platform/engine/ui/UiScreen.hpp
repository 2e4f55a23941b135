#pragma once
// UiScreen: how the interface is laid out on the application's screen (Application::screen()),
// and how the portrait reference resolution (1080x1920) is scaled onto it.
//
// It keeps no size of its own: the screen is the one source of the drawing area's size, so a
// resize or a minimise reaches layout, hit testing and the safe-area users alike. A minimised
// screen (0x0) lays out as 1x1, so no scale is 0 and nothing divides by 0; the screen itself
// keeps reporting 0x0.
//
// The scale matches width and height on a logarithmic blend (match 0 = width only, 1 = height
// only, 0.5 = halfway), so a screen of the reference shape scales exactly and a wider or
// taller one neither crops nor wastes much. A canvas covers the whole area; its size in
// reference units is the pixel size divided by the scale. A canvas with a CanvasScaler scales
// by its own reference resolution and match (ScaleFor); every other canvas by the default ones.

#include "platform/engine/Screen.hpp"

#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

class UiScreen {
 public:
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;

  // Reads `screen`, which must outlive this object.
  explicit UiScreen(const Screen& screen) : screen_(&screen) {}

  float match = 0.5f;

  // The screen's size for layout, at least 1x1.
  int Width() const { return std::max(1, screen_->Width()); }
  int Height() const { return std::max(1, screen_->Height()); }
  // Pixels per reference unit.
  float Scale() const { return ScaleFor({kReferenceWidth, kReferenceHeight}, match); }
  // Pixels per reference unit for a canvas laid out against `reference` with `matchWeight`. A
  // reference side that is not a positive finite number reads as the default one, and a match
  // that is not a number as 0.5, so the scale is always positive and finite.
  float ScaleFor(glm::vec2 reference, float matchWeight) const {
    const float refW = std::isfinite(reference.x) && reference.x > 0.0f ? reference.x : kReferenceWidth;
    const float refH = std::isfinite(reference.y) && reference.y > 0.0f ? reference.y : kReferenceHeight;
    float logW = std::log2(static_cast<float>(Width()) / refW);
    float logH = std::log2(static_cast<float>(Height()) / refH);
    float m = std::isnan(matchWeight) ? 0.5f : std::clamp(matchWeight, 0.0f, 1.0f);
    float scale = std::exp2(logW + (logH - logW) * m);
    return std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
  }
  // The canvas size in reference units.
  glm::vec2 CanvasSize() const {
    float s = Scale();
    return {static_cast<float>(Width()) / s, static_cast<float>(Height()) / s};
  }

 private:
  const Screen* screen_;
};

}  // namespace engine
