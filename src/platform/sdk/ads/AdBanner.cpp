/*
 * Builds a small object tree (full-screen canvas root, bottom strip, label) in the constructor and
 * takes it down through the root in the destructor. Root and strip are held as handles, because a
 * scene change can remove them first. Clicks go from the strip's button through a subscription to
 * the caller's callback.
 */
#include "platform/sdk/ads/AdBanner.hpp"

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

engine::RectTransform& Place(engine::GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                             glm::vec2 size) {
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.pivot = pivot;
  rect.anchoredPosition = {0, 0};
  rect.sizeDelta = size;
  return rect;
}

}  // namespace

AdBanner::AdBanner(engine::Runtime& runtime, const std::string& network, std::function<void()> onClick)
    : runtime_(runtime), label_("Test banner \xC2\xB7 " + network) {
  // The root spans the screen but catches nothing: only the strip takes the pointer.
  engine::GameObject& root = runtime.CreateObject(kRootName);
  Place(root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  root.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
  root_ = engine::Handle<engine::GameObject>(root);

  // Full width, kHeight tall, resting on the bottom edge.
  engine::GameObject& strip = runtime.CreateObject("Strip", &root);
  // The anchors span the parent's width at its bottom edge, so the 0 adds no width and kHeight is
  // the whole height; pivot y 0 makes the strip extend upward.
  strip_ = engine::Handle<engine::RectTransform>(Place(strip, {0, 0}, {1, 0}, {0.5f, 0}, {0, kHeight}));
  auto& background = strip.AddComponent<engine::Image>();
  background.color = {0.12f, 0.14f, 0.2f, 1.0f};
  background.raycastTarget = true;
  auto& button = strip.AddComponent<engine::Button>();

  engine::GameObject& labelObject = runtime.CreateObject("Label", &strip);
  // Stretched over the strip but 20 narrower, which leaves 10 free at each side.
  Place(labelObject, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, 0});
  auto& text = labelObject.AddComponent<engine::Text>();
  text.SetText(label_);
  text.SetFontSize(30);
  text.SetAlignment(engine::TextAlignment::MiddleCenter);
  text.color = {1.0f, 1.0f, 1.0f, 1.0f};

  clicks_ = button.OnClick().Subscribe([onClick = std::move(onClick)](rx::Unit) {
    if (onClick) onClick();
  });
}

AdBanner::~AdBanner() {
  // Unsubscribe before destroying the objects, so no later click can call onClick. The handle
  // gives null when a scene change already took the root.
  clicks_.Dispose();
  if (engine::GameObject* root = root_.Get()) runtime_.Destroy(*root);
}

}  // namespace sdk
