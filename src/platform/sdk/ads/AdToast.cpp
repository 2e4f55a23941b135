/*
 * Builds a small tree of interface objects once, then changes only its text and height. The
 * constructor makes a full-screen root, a box near the bottom and a label inside it, and keeps
 * handles to all three. Later calls go through those handles, so once the scene has destroyed the
 * objects SetLines does nothing and Shown gives an empty text.
 */
#include "platform/sdk/ads/AdToast.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace sdk {
namespace {

engine::RectTransform& Place(engine::GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                             glm::vec2 position, glm::vec2 size) {
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.pivot = pivot;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

constexpr float kBoxWidth = 960.0f;
constexpr float kPadding = 16.0f;
// Above a banner strip (AdBanner::kHeight) and clear of the bottom edge.
constexpr float kAboveBottom = 140.0f;

}  // namespace

AdToast::AdToast(engine::Runtime& runtime) : runtime_(runtime) {
  engine::GameObject& root = runtime.CreateObject(kRootName);
  Place(root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  root.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
  root_ = engine::Handle<engine::GameObject>(root);

  engine::GameObject& box = runtime.CreateObject("Box", &root);
  // The box starts one line high: 44 + 2 * 16 = 76. SetLines changes the height later but keeps
  // the width.
  box_ = engine::Handle<engine::RectTransform>(
      Place(box, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, kAboveBottom}, {kBoxWidth, kLineHeight + 2 * kPadding}));
  auto& background = box.AddComponent<engine::Image>();
  background.color = {0.1f, 0.1f, 0.1f, 0.85f};
  background.raycastTarget = false;

  engine::GameObject& label = runtime.CreateObject("Text", &box);
  // The label is anchored to all of the box, so the negative size is an inset: 960 - 32 = 928
  // wide, with 16 free on each side.
  Place(label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * kPadding, -2 * kPadding});
  auto& text = label.AddComponent<engine::Text>();
  text.SetFontSize(30);
  text.SetWrap(false);
  text.SetAlignment(engine::TextAlignment::MiddleCenter);
  text.color = {1.0f, 1.0f, 1.0f, 1.0f};
  text.raycastTarget = false;
  text_ = engine::Handle<engine::Text>(text);
}

AdToast::~AdToast() {
  if (engine::GameObject* root = root_.Get()) runtime_.Destroy(*root);
}

void AdToast::SetLines(const std::vector<std::string>& lines) {
  engine::Text* text = text_.Get();
  engine::RectTransform* box = box_.Get();
  if (!text || !box) return;
  std::string joined;
  for (const std::string& line : lines) {
    if (!joined.empty()) joined += '\n';
    joined += line;
  }
  text->SetText(std::move(joined));
  // An empty list still leaves a box one row high. Three lines give 3 * 44 + 32 = 164.
  const float rows = lines.empty() ? 1.0f : static_cast<float>(lines.size());
  box->sizeDelta = {kBoxWidth, rows * kLineHeight + 2 * kPadding};
}

std::string AdToast::Shown() const {
  const engine::Text* text = text_.Get();
  return text ? text->GetText() : std::string();
}

}  // namespace sdk
