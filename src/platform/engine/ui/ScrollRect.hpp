#pragma once
// ScrollRect: a viewport (its own RectTransform) that scrolls a content child by dragging.
//
// The content is the child named by the `content` field (the first child when empty). It is
// expected to hang from the viewport's top-left corner (anchors and pivot at (0, 1)), as
// scrolling lists are authored. The normalized position is 0..1 per axis: vertically 1 shows
// the top of the content and 0 its bottom; horizontally 0 shows its left edge. A drag that
// starts inside the viewport moves the content with the pointer, clamped to the content's
// extent; only the axes whose flag is on move.

#include "platform/engine/Component.hpp"
#include "platform/rx/Disposable.hpp"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class RectTransform;

class ScrollRect final : public Component {
 public:
  bool vertical = true;
  bool horizontal = false;

  // Fields: vertical, horizontal, content (child name), normalizedPosition ([x, y]).
  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "ScrollRect"; }

  glm::vec2 NormalizedPosition() const { return normalized_; }
  // Each axis clamped to 0..1; moves the content at once.
  void SetNormalizedPosition(glm::vec2 position);
  float VerticalNormalizedPosition() const { return normalized_.y; }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition({normalized_.x, value}); }

  RectTransform* Content() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // How far the content can move (canvas units, >= 0).
  glm::vec2 Scrollable() const;
  void ApplyPosition();

  std::string contentName_;
  glm::vec2 normalized_{0.0f, 1.0f};
  rx::Subscription downSubscription_;
  bool dragging_ = false;
  glm::vec2 lastPointer_{0.0f};
};

}  // namespace engine
