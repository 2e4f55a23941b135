/*
 * Creates an object under a parent, gives it a RectTransform and copies a Layout into it; a canvas
 * is built the same way, without a parent, and then gets its Canvas component.
 */
#pragma once
// Builds interface objects for the ui and render tests.

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/RectTransform.hpp"

#include <glm/vec2.hpp>

#include <string>

namespace engine::testing {

// Callers fill this by position as well as by name, so the order of the fields must stay as it is.
struct Layout {
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 position{0.0f, 0.0f};
  glm::vec2 size{100.0f, 100.0f};
};

inline GameObject& UiObject(Runtime& runtime, std::string name, GameObject* parent, const Layout& layout) {
  GameObject& object = runtime.CreateObject(std::move(name), parent);
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchorMin = layout.anchorMin;
  rect.anchorMax = layout.anchorMax;
  rect.pivot = layout.pivot;
  rect.anchoredPosition = layout.position;
  rect.sizeDelta = layout.size;
  return object;
}

// A canvas object stretched over the screen.
inline Canvas& MakeCanvas(Runtime& runtime, std::string name, int sortingOrder) {
  // Opposite corner anchors with a zero size add nothing to the anchored span.
  GameObject& object = UiObject(runtime, std::move(name), nullptr, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  auto& canvas = object.AddComponent<Canvas>();
  canvas.sortingOrder = sortingOrder;
  return canvas;
}

}  // namespace engine::testing
