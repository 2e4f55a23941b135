/*
 * Fits a rectangle and a canvas scaler's reference resolution to the safe area, and keeps a mask
 * enabled only while that area differs from the full screen. Awake finds the root canvas, Start
 * resolves the configured targets, and from then on the base class's Update drives EveryFrame and
 * Apply. Each target is optional, and one that is missing is passed over without stopping the
 * others.
 */
#include "core/safearea/Components/SafeZoneScript.hpp"

#include "core/exceptions/Exceptions.hpp"
#include "core/safearea/Helpers/SafeAreaLayout.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/log/Log.hpp"

namespace Common::Engine {

void SafeZoneScript::ReadFields(const nlohmann::json& fields) {
  const engine::JsonReader r(fields);
  r.KnownMembers({"rectTransform", "rectMask", "canvasScaler", "noInjectionVersion"});
  // Each field name is paired with its member, so an absent field leaves the member unset and
  // Start skips that target.
  const std::pair<const char*, std::optional<std::string>*> paths[] = {
      {"rectTransform", &rectTransformPath}, {"rectMask", &rectMaskPath}, {"canvasScaler", &canvasScalerPath}};
  for (const auto& [name, path] : paths)
    if (const auto value = r.Optional(name)) *path = value->Text();
  ReadNoInjectionVersion(fields);
}

void SafeZoneScript::Awake() {
  // The search begins at this object itself and climbs through the parents, passing over canvases
  // that are not root canvases.
  for (engine::GameObject* at = &gameObject(); at != nullptr; at = at->Parent()) {
    if (auto* canvas = at->GetComponent<engine::Canvas>(); canvas != nullptr && canvas->IsRootCanvas()) {
      rootCanvas = engine::Handle<engine::Canvas>(canvas);
      break;
    }
  }
  // Thrown before the base Awake runs, so no own provider is made when there is no root canvas.
  if (!rootCanvas) throw Common::InvalidOperationException("Sequence contains no matching element");
  SafeAreaFollowerScript::Awake();
}

void SafeZoneScript::Start() {
  if (rectTransformPath) rectTransform = FindRectTransform(*rectTransformPath, "rectTransform");
  if (rectMaskPath) {
    engine::GameObject* object = FindObject(*rectMaskPath, "rectMask");
    auto* mask = object != nullptr ? object->GetComponent<engine::RectMask>() : nullptr;
    if (object != nullptr && mask == nullptr)
      logging::Error("{}: no RectMask at \"{}\" (rectMask)", Describe(), *rectMaskPath);
    rectMask = engine::Handle<engine::RectMask>(mask);
  }
  if (canvasScalerPath) {
    engine::GameObject* object = FindObject(*canvasScalerPath, "canvasScaler");
    auto* scaler = object != nullptr ? object->GetComponent<engine::CanvasScaler>() : nullptr;
    if (object != nullptr && scaler == nullptr)
      logging::Error("{}: no CanvasScaler at \"{}\" (canvasScaler)", Describe(), *canvasScalerPath);
    canvasScaler = engine::Handle<engine::CanvasScaler>(scaler);
    // Apply overwrites the scaler's value, so the original is kept here and each fit is computed
    // from it; otherwise successive safe-area changes would compound.
    if (scaler != nullptr) originalReferenceResolution = scaler->referenceResolution;
  }
}

void SafeZoneScript::EveryFrame(const engine::ScreenRect& area) {
  engine::RectMask* mask = rectMask.Get();
  if (mask == nullptr) return;
  const engine::Canvas* canvas = rootCanvas.Get();
  // A disabled root canvas forces the mask off whatever the area is; with no canvas to ask, the
  // area alone decides.
  if (canvas != nullptr && !canvas->Enabled()) {
    mask->SetEnabled(false);
    return;
  }
  mask->SetEnabled(area != runtime().application().screen().FullScreen());
}

bool SafeZoneScript::Apply(const engine::ScreenRect& area, glm::vec2 screenSize) {
  const std::optional<AnchorRange> anchors = FittedAnchors(area, screenSize);
  if (!anchors) return false;
  if (rectTransform != nullptr) {
    rectTransform->anchorMin = anchors->min;
    rectTransform->anchorMax = anchors->max;
  }
  if (engine::CanvasScaler* scaler = canvasScaler.Get()) {
    // Without a fitted resolution the scaler keeps its present value, and the layout still counts
    // as applied.
    if (const std::optional<glm::vec2> reference =
            FittedReferenceResolution(originalReferenceResolution, area, screenSize))
      scaler->referenceResolution = *reference;
  }
  return true;
}

}  // namespace Common::Engine
