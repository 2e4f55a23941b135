/*
 * Reduces a screen's size to a ratio, with a fallback for the sizes where a division would fail or
 * mean nothing.
 */
#include "gameplay/helpers/ScreenProportions.hpp"

#include "platform/engine/Screen.hpp"

namespace Velmora::Scripts::Helpers {

float PortraitFactor(int width, int height) {
  // A 1080 by 1920 screen gives about 1.78; a 1920 by 1080 one stays at 1.
  if (width <= 0 || height < width) return 1.0f;
  return static_cast<float>(height) / static_cast<float>(width);
}

float PortraitFactor(const engine::Screen& screen) { return PortraitFactor(screen.Width(), screen.Height()); }

std::optional<float> WidthOverHeight(const engine::Screen& screen) {
  if (screen.Width() <= 0 || screen.Height() <= 0) return std::nullopt;
  return static_cast<float>(screen.Width()) / static_cast<float>(screen.Height());
}

}  // namespace Velmora::Scripts::Helpers
