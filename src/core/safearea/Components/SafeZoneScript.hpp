#pragma once
// SafeZoneScript: keeps a rectangle fitted into the screen's safe area, masks what lies outside
// it, and scales its canvas so that the fitted interface keeps its proportions.
//
// - At creation it finds its root canvas: the first canvas, on its own object or above it, that
//   is the root of its tree. Without one it fails (Common::InvalidOperationException), and the
//   mask then follows the safe area alone.
// - When it starts, it keeps the canvas scaler's reference resolution as the original one.
// - Every frame it reads the safe area S. The mask, re-evaluated every frame, is off while the
//   root canvas is disabled, else on exactly when S is not the whole screen.
// - When S differs from the one last applied, on a w × h screen: the rectangle's anchors become
//   (S.x / w, S.y / h) to ((S.x + S.width) / w, (S.y + S.height) / h), and the scaler's
//   reference resolution (original.x / S.width × w, original.y / S.height × h). A frame whose
//   screen or safe area has no area (a minimised window) is skipped and not recorded, so the
//   layout is redone when the window comes back.
//
// Fields (each optional): rectTransform (the object holding the RectTransform to fit), rectMask
// (the object holding the RectMask), canvasScaler (the object holding the CanvasScaler), each a
// path from this object ("" for this object itself, ".." for its parent, see FindObject);
// noInjectionVersion (bool: make an own provider instead of receiving one from the container).

#include "core/safearea/Components/SafeAreaFollowerScript.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/CanvasScaler.hpp"
#include "platform/engine/ui/RectMask.hpp"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace engine {
class RectTransform;
}

namespace Common::Engine {

class SafeZoneScript final : public SafeAreaFollowerScript {
 public:
  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "Common::Engine::SafeZoneScript"; }

  // The root canvas found at creation; nullptr when there was none or it is gone.
  engine::Canvas* RootCanvas() const { return rootCanvas.Get(); }
  // The scaler's reference resolution when the component started.
  glm::vec2 OriginalReferenceResolution() const { return originalReferenceResolution; }

 protected:
  void Awake() override;
  void Start() override;
  void EveryFrame(const engine::ScreenRect& area) override;
  bool Apply(const engine::ScreenRect& area, glm::vec2 screenSize) override;

 private:
  std::optional<std::string> rectTransformPath;
  std::optional<std::string> rectMaskPath;
  std::optional<std::string> canvasScalerPath;
  engine::RectTransform* rectTransform = nullptr;
  engine::Handle<engine::RectMask> rectMask;
  engine::Handle<engine::CanvasScaler> canvasScaler;
  engine::Handle<engine::Canvas> rootCanvas;
  glm::vec2 originalReferenceResolution{0.0f};
};

}  // namespace Common::Engine
