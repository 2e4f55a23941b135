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
// reference units is the pixel size divided by the scale.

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
  float Scale() const {
    float logW = std::log2(static_cast<float>(Width()) / kReferenceWidth);
    float logH = std::log2(static_cast<float>(Height()) / kReferenceHeight);
    float m = std::clamp(match, 0.0f, 1.0f);
    return std::exp2(logW + (logH - logW) * m);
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
