#pragma once
// CanvasScaler: the reference resolution and match of the canvas on its object, for canvases
// that scale by their own instead of the default portrait 1080x1920, match 0.5 (UiScreen).
//
// The canvas then measures (screen width / ScaleFactor()) x (screen height / ScaleFactor())
// reference units, and everything laid out in it is drawn and hit-tested at that scale. The
// scale blends width and height as UiScreen does: match 0 follows the width only, 1 the height
// only. A larger reference resolution makes the interface smaller on the same screen, which is
// how an interface fitted into a smaller safe area keeps its proportions.
//
// Nothing is cached: a change of the reference resolution, the match, the screen or the
// enabled flag is seen by the next layout query. A disabled scaler leaves its canvas on the
// default scale. A reference side that is not a positive finite number reads as the default.

#include "platform/engine/Component.hpp"
#include "platform/engine/ui/UiScreen.hpp"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

namespace engine {

class CanvasScaler final : public Component {
 public:
  glm::vec2 referenceResolution{UiScreen::kReferenceWidth, UiScreen::kReferenceHeight};
  float matchWidthOrHeight = 0.5f;

  // Fields: referenceResolution ([width, height], each > 0), matchWidthOrHeight (0..1), enabled.
  // std::invalid_argument naming the field for any other value.
  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "CanvasScaler"; }

  // Pixels per reference unit on the runtime's screen.
  float ScaleFactor() const;
};

}  // namespace engine
