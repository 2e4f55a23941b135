/*
 * Reads and checks a canvas's own reference resolution and match, and asks the runtime's screen
 * for the scale they give.
 */
#include "platform/engine/ui/CanvasScaler.hpp"

#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"

#include <cmath>
#include <stdexcept>

namespace engine {

void CanvasScaler::ReadFields(const nlohmann::json& fields) {
  const JsonReader r(fields);
  r.KnownMembers({"referenceResolution", "matchWidthOrHeight", "enabled"});
  glm::vec2 reference = referenceResolution;
  r.Read("referenceResolution", reference);
  // Written as a negated test so that NaN, which fails both comparisons, is refused too.
  if (!(reference.x > 0.0f && reference.y > 0.0f))
    r.FailAt("referenceResolution", "expected a width and a height above 0");
  float match = matchWidthOrHeight;
  if (const auto value = r.Optional("matchWidthOrHeight")) match = value->Float(0.0f, 1.0f);
  bool enabled = true;
  r.Read("enabled", enabled);
  // The members are written only after the checks above, so a failed one leaves the scaler
  // unchanged.
  referenceResolution = reference;
  matchWidthOrHeight = match;
  SetEnabled(enabled);
}

float CanvasScaler::ScaleFactor() const {
  return runtime().uiScreen().ScaleFor(referenceResolution, matchWidthOrHeight);
}

}  // namespace engine
