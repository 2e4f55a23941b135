#include "platform/engine/render/Letterbox.hpp"

namespace engine {

Letterbox Letterbox::Fit(glm::vec2 window, glm::vec2 frame) {
  Letterbox box;
  if (!(window.x > 0.0f && window.y > 0.0f && frame.x > 0.0f && frame.y > 0.0f)) return box;
  // The side that the frame fills is taken from the window exactly, so no rounding leaves a
  // sliver of bar along it.
  if (window.x * frame.y <= window.y * frame.x) {
    box.size = {window.x, frame.y * window.x / frame.x};
    box.framePerWindow = frame.x / window.x;
  } else {
    box.size = {frame.x * window.y / frame.y, window.y};
    box.framePerWindow = frame.y / window.y;
  }
  box.origin = (window - box.size) * 0.5f;
  return box;
}

bool Letterbox::Contains(glm::vec2 windowPoint) const {
  return size.x > 0.0f && size.y > 0.0f && windowPoint.x >= origin.x && windowPoint.y >= origin.y &&
         windowPoint.x < origin.x + size.x && windowPoint.y < origin.y + size.y;
}

glm::vec2 Letterbox::ToFrame(glm::vec2 windowPoint) const { return (windowPoint - origin) * framePerWindow; }

}  // namespace engine
