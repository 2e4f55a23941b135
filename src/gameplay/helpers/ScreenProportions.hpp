#pragma once
// The screen's proportions as the fitting components read them.
//
// PortraitFactor: height / width on a portrait screen (height at least the width), else 1, so
// a length authored for a square or landscape screen stretches with a taller one. A screen
// with no width (a minimised window, 0x0) reads as 1.
//
// WidthOverHeight: width / height, or nothing while the screen has no area (minimised), so a
// component that follows the ratio keeps what it set until the screen is back.

#include <optional>

namespace engine {
class Screen;
}

namespace Velmora::Scripts::Helpers {

float PortraitFactor(int width, int height);
float PortraitFactor(const engine::Screen& screen);

std::optional<float> WidthOverHeight(const engine::Screen& screen);

}  // namespace Velmora::Scripts::Helpers
