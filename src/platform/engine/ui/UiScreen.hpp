#pragma once
// UiScreen: the drawing area the interface is laid out against, in pixels, and how the
// portrait reference resolution (1080x1920) is scaled onto it.
//
// The scale matches width and height on a logarithmic blend (match 0 = width only, 1 = height
// only, 0.5 = halfway), so a screen of the reference shape scales exactly and a wider or
// taller one neither crops nor wastes much. A canvas covers the whole area; its size in
// reference units is the pixel size divided by the scale.

#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

struct UiScreen {
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;

  int width = 1080;
  int height = 1920;
  float match = 0.5f;

  void SetSize(int w, int h) {
    width = std::max(1, w);
    height = std::max(1, h);
  }
  // Pixels per reference unit.
  float Scale() const {
    float logW = std::log2(static_cast<float>(width) / kReferenceWidth);
    float logH = std::log2(static_cast<float>(height) / kReferenceHeight);
    float m = std::clamp(match, 0.0f, 1.0f);
    return std::exp2(logW + (logH - logW) * m);
  }
  // The canvas size in reference units.
  glm::vec2 CanvasSize() const {
    float s = Scale();
    return {static_cast<float>(width) / s, static_cast<float>(height) / s};
  }
};

}  // namespace engine
