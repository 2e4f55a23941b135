#include "platform/engine/ui/UiRaycaster.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectMask.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"

namespace engine {
namespace {

void Collect(GameObject& object, std::vector<Canvas*>& out) {
  if (!object.ActiveInHierarchy()) return;
  if (auto* canvas = object.GetComponent<Canvas>()) {
    if (canvas->Enabled()) {
      // Insertion keeps scene order among equal sorting orders (and allocates nothing once
      // the vector has grown).
      auto at = out.end();
      while (at != out.begin() && (*(at - 1))->sortingOrder > canvas->sortingOrder) --at;
      out.insert(at, canvas);
    }
    return;  // a canvas's subtree belongs to it
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(object.Child(i), out);
}

bool Catches(const GameObject& object) {
  if (const auto* image = object.GetComponent<Image>(); image && image->Enabled() && image->raycastTarget) return true;
  if (const auto* text = object.GetComponent<Text>(); text && text->Enabled() && text->raycastTarget) return true;
  if (const auto* button = object.GetComponent<Button>(); button && button->Enabled()) return true;
  return false;
}

// The last drawn catcher under `point` in `object`'s subtree (children are drawn after their
// parent, so they are searched first, last child first).
GameObject* Search(GameObject& object, glm::vec2 point) {
  if (!object.ActiveInHierarchy()) return nullptr;
  if (const auto* mask = object.GetComponent<RectMask>(); mask && mask->Enabled())
    if (const auto* rect = object.GetComponent<RectTransform>(); rect && !rect->ScreenRect().Contains(point))
      return nullptr;  // nothing below a mask is seen, so nothing is hit, outside its rectangle
  for (std::size_t i = object.ChildCount(); i-- > 0;)
    if (GameObject* found = Search(object.Child(i), point)) return found;
  if (!Catches(object)) return nullptr;
  const auto* rect = object.GetComponent<RectTransform>();
  if (!rect || !rect->ScreenRect().Contains(point)) return nullptr;
  return &object;
}

}  // namespace

void UiRaycaster::CollectCanvases(Runtime& runtime, std::vector<Canvas*>& out) {
  out.clear();
  Scene& scene = runtime.scene();
  for (std::size_t i = 0; i < scene.RootCount(); ++i) Collect(scene.Root(i), out);
}

UiHit UiRaycaster::Raycast(Runtime& runtime, glm::vec2 point) {
  std::vector<Canvas*> canvases;
  CollectCanvases(runtime, canvases);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    GameObject& root = (*it)->gameObject();
    GameObject* found = Search(root, point);
    if (!found) continue;
    UiHit hit;
    hit.object = found;
    for (GameObject* at = found; at; at = at->Parent()) {
      if (auto* button = at->GetComponent<Button>(); button && button->Enabled()) {
        hit.button = button;
        break;
      }
      if (at == &root) break;
    }
    return hit;
  }
  return {};
}

}  // namespace engine
