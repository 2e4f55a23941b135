/*
 * Checks and stores the screen size and edge insets, and builds the full and safe rectangles from
 * them on each call.
 */
#include "platform/engine/Screen.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// Where an inset of `before` and `after` pixels leaves the safe span of a `size`-pixel side.
void Span(float size, float before, float after, float& start, float& length) {
  // The start is capped at the far edge and the length at 0: a 100-pixel side with insets 120 and
  // 10 gives start 100, length 0.
  start = std::min(before, size);
  length = std::max(0.0f, size - before - after);
}

}  // namespace

void Screen::SetSize(int32_t width, int32_t height) {
  if (width < 0 || height < 0) throw std::invalid_argument("a screen size cannot be negative");
  width_ = width;
  height_ = height;
}

void Screen::SetSimulatedInsets(float left, float top, float right, float bottom) {
  for (float inset : {left, top, right, bottom})
    if (!std::isfinite(inset) || inset < 0.0f)
      throw std::invalid_argument("a safe-area inset is a finite number of pixels, 0 or more");
  insets_ = {left, top, right, bottom};
}

ScreenRect Screen::FullScreen() const { return {0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)}; }

ScreenRect Screen::SafeArea() const {
  ScreenRect area;
  Span(static_cast<float>(width_), insets_.left, insets_.right, area.x, area.width);
  // Bottom comes before top because y grows upwards from the lower edge.
  Span(static_cast<float>(height_), insets_.bottom, insets_.top, area.y, area.height);
  return area;
}

}  // namespace engine
