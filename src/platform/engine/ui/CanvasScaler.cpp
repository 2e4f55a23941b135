#include "platform/engine/ui/CanvasScaler.hpp"

#include "platform/engine/Runtime.hpp"
#include "platform/engine/ui/FieldReading.hpp"

#include <cmath>
#include <stdexcept>

namespace engine {

void CanvasScaler::ReadFields(const nlohmann::json& fields) {
  ui_fields::Check(fields, {"referenceResolution", "matchWidthOrHeight", "enabled"});
  glm::vec2 reference = referenceResolution;
  ui_fields::Read(fields, "referenceResolution", reference);
  if (!(reference.x > 0.0f && reference.y > 0.0f) || !std::isfinite(reference.x) || !std::isfinite(reference.y))
    throw std::invalid_argument("field \"referenceResolution\": expected a width and a height above 0");
  float match = matchWidthOrHeight;
  ui_fields::Read(fields, "matchWidthOrHeight", match);
  if (!(match >= 0.0f && match <= 1.0f))
    throw std::invalid_argument("field \"matchWidthOrHeight\": expected a number from 0 to 1");
  bool enabled = true;
  ui_fields::Read(fields, "enabled", enabled);
  referenceResolution = reference;
  matchWidthOrHeight = match;
  SetEnabled(enabled);
}

float CanvasScaler::ScaleFactor() const {
  return runtime().uiScreen().ScaleFor(referenceResolution, matchWidthOrHeight);
}

}  // namespace engine
