#pragma once
// UiRaycaster: which interface object the pointer is over.
//
// The enabled canvases of active objects are ordered as they are drawn (sorting order, then
// scene order); the pointer goes to the topmost catcher under it: searched from the last drawn
// canvas down, and inside a canvas from the last drawn object back. A catcher is an active,
// enabled Image or Text that is a raycast target, or an active, enabled Button. The first
// catcher found blocks everything drawn beneath it, on its canvas and on lower canvases — a
// popup's backdrop keeps clicks away from the menu under it. The button hit is the catcher's
// own Button or the nearest one above it within the canvas. Outside the rectangle of an enabled
// RectMask nothing below the mask catches the pointer, since nothing there is drawn.

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class Button;
class Canvas;
class GameObject;
class Runtime;

struct UiHit {
  GameObject* object = nullptr;  // the catcher; nullptr: nothing under the pointer
  Button* button = nullptr;
};

class UiRaycaster {
 public:
  // Enabled canvases on active objects, in drawing order, appended to `out` (cleared first).
  static void CollectCanvases(Runtime& runtime, std::vector<Canvas*>& out);
  // `point` in screen pixels of the runtime's UiScreen.
  static UiHit Raycast(Runtime& runtime, glm::vec2 point);
};

}  // namespace engine
