#pragma once
// Screen: the size of the game's screen (the window, or the headless frame) and its safe area,
// the part of it in which the interface is fully visible.
//
// - Sizes are in pixels; 0×0 is a minimised window. Headless runs keep the portrait default,
//   1080×1920, unless told otherwise. The window sets the area it draws in here (the reference
//   1080×1920 it letterboxes into itself, 0×0 while minimised); a renderer sets its surface's
//   size before it draws. This is the one size the game reads: the interface layout
//   (UiScreen) and the safe-area users both follow it.
// - A desktop has no notch: the safe area is the whole screen. A simulated inset per edge
//   (the program's --safe-area, tests) takes that many pixels off the edge. Rectangles have
//   their origin at the lower-left corner, y upwards, so the bottom inset moves y.
// - Insets wider than the screen leave a zero-sized area at the edge, never a negative one.

#include <cstdint>

namespace engine {

// A rectangle in screen pixels: (x, y) is the lower-left corner, y upwards.
struct ScreenRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  bool operator==(const ScreenRect&) const = default;
};

struct ScreenInsets {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;

  bool operator==(const ScreenInsets&) const = default;
};

class Screen {
 public:
  static constexpr int32_t kDefaultWidth = 1080;
  static constexpr int32_t kDefaultHeight = 1920;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // std::invalid_argument for a negative size.
  void SetSize(int32_t width, int32_t height);

  // The simulated insets, in pixels; each finite and >= 0 (std::invalid_argument otherwise).
  void SetSimulatedInsets(float left, float top, float right, float bottom);
  const ScreenInsets& SimulatedInsets() const { return insets_; }

  // The whole screen, (0, 0, width, height).
  ScreenRect FullScreen() const;
  // The whole screen less the simulated insets.
  ScreenRect SafeArea() const;

 private:
  int32_t width_ = kDefaultWidth;
  int32_t height_ = kDefaultHeight;
  ScreenInsets insets_;
};

}  // namespace engine
