#pragma once
// Letterbox: where a frame of fixed size (the game's portrait 1080x1920) sits when it is shown
// as large as it fits in a window of any size, centred, with bars on the two sides that it
// does not fill. The same fit places the drawn frame and maps the pointer back into it, so
// what is drawn under a finger is what the finger hits.
//
// Window and frame points are measured from the top-left corner, y down. A window with no
// area (minimised) holds no frame: nothing is inside it.

#include <glm/vec2.hpp>

namespace engine {

struct Letterbox {
  // The frame's rectangle in window units.
  glm::vec2 origin{0.0f};
  glm::vec2 size{0.0f};
  // Frame units per window unit (0 when the window has no area).
  float framePerWindow = 0.0f;

  // The largest centred fit of a `frame`-sized frame into a `window`-sized window.
  static Letterbox Fit(glm::vec2 window, glm::vec2 frame);

  // Whether a window point lies on the frame (not on a bar).
  bool Contains(glm::vec2 windowPoint) const;
  // A window point in frame units; points on the bars land outside 0..frame size.
  glm::vec2 ToFrame(glm::vec2 windowPoint) const;
};

}  // namespace engine
