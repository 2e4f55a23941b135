/*
 * Builds a full-screen ad from interface objects: a canvas root, a backdrop that fills it, and on
 * the backdrop two texts and a close button. The backdrop and the close button each have their own
 * subscription, leading to onClick and onClose. The destructor cuts both, then destroys the tree
 * through its root.
 */
#include "platform/sdk/ads/AdOverlay.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"

#include <utility>

namespace sdk {
namespace {

// Filled by position in brace lists, so the field order matters to every caller.
struct Placement {
  glm::vec2 anchorMin;
  glm::vec2 anchorMax;
  glm::vec2 pivot;
  glm::vec2 position;
  glm::vec2 size;
};

// Anchors on the parent's opposite corners with a zero size difference make the object fill its
// parent.
Placement Stretched() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }

// A null parent creates a top-level object, as for the overlay's root.
engine::GameObject& UiObject(engine::Runtime& runtime, std::string name, engine::GameObject* parent,
                             const Placement& placement) {
  engine::GameObject& object = runtime.CreateObject(std::move(name), parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.anchorMin = placement.anchorMin;
  rect.anchorMax = placement.anchorMax;
  rect.pivot = placement.pivot;
  rect.anchoredPosition = placement.position;
  rect.sizeDelta = placement.size;
  return object;
}

engine::Text& Label(engine::Runtime& runtime, std::string name, engine::GameObject& parent, const Placement& placement,
                    const std::string& text, int32_t fontSize) {
  auto& label = UiObject(runtime, std::move(name), &parent, placement).AddComponent<engine::Text>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetAlignment(engine::TextAlignment::MiddleCenter);
  label.color = {1.0f, 1.0f, 1.0f, 1.0f};
  return label;
}

}  // namespace

AdOverlay::AdOverlay(engine::Runtime& runtime, const AdOverlayTexts& texts, std::function<void()> onClose,
                     std::function<void()> onClick)
    : runtime_(runtime) {
  engine::GameObject& root = UiObject(runtime, kRootName, nullptr, Stretched());
  root.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
  root_ = engine::Handle<engine::GameObject>(root);

  engine::GameObject& backdrop = UiObject(runtime, "Backdrop", &root, Stretched());
  auto& backdropImage = backdrop.AddComponent<engine::Image>();
  backdropImage.color = {0.03f, 0.03f, 0.05f, 0.94f};
  // The backdrop covers the whole screen, so catching the pointer here keeps clicks from the
  // interface beneath; the same area serves as the ad's click target.
  backdropImage.raycastTarget = true;
  auto& backdropButton = backdrop.AddComponent<engine::Button>();

  // Both texts are 120 narrower than the backdrop and centred on its middle line. The title, 160
  // tall and raised by 160, covers heights 80 to 240; the detail, 120 tall, covers -60 to 60,
  // leaving a gap of 20.
  Label(runtime, "Title", backdrop, {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 160}, {-120, 160}}, texts.title, 72);
  Label(runtime, "Detail", backdrop, {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-120, 120}}, texts.detail, 40);

  // Anchor and pivot are both the top right corner, so the offset leaves 40 free at the right and
  // 80 at the top.
  engine::GameObject& close =
      UiObject(runtime, "CloseButton", &backdrop, {{1, 1}, {1, 1}, {1, 1}, {-40, -80}, {240, 110}});
  close.AddComponent<engine::Image>().color = {0.25f, 0.25f, 0.3f, 1.0f};
  auto& closeButton = close.AddComponent<engine::Button>();
  close_ = engine::Handle<engine::Button>(closeButton);
  Label(runtime, "Label", close, Stretched(), texts.closeLabel, 44);

  // A click only calls the callback, which may be empty; the overlay stays up until its owner
  // destroys it or the scene removes its objects.
  closeClicks_ = closeButton.OnClick().Subscribe([onClose = std::move(onClose)](rx::Unit) {
    if (onClose) onClose();
  });
  backdropClicks_ = backdropButton.OnClick().Subscribe([onClick = std::move(onClick)](rx::Unit) {
    if (onClick) onClick();
  });
}

AdOverlay::~AdOverlay() {
  // Both subscriptions end before the objects go, so neither callback can run from a click during
  // or after the teardown.
  closeClicks_.Dispose();
  backdropClicks_.Dispose();
  if (engine::GameObject* root = root_.Get()) runtime_.Destroy(*root);
}

}  // namespace sdk
