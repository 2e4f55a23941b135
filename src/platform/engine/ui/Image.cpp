/*
 * Reads an image's fields and keeps its fill amount within 0..1.
 */
#include "platform/engine/ui/Image.hpp"

#include "platform/engine/JsonReader.hpp"

#include <algorithm>

namespace engine {
namespace {

float Clamp01(float value) { return value > 0.0f ? std::min(value, 1.0f) : 0.0f; }

}  // namespace

void Image::ReadFields(const nlohmann::json& fields) {
  const JsonReader r(fields);
  r.KnownMembers({"color", "sprite", "fillAmount", "raycastTarget"});
  // Without this field the current colour stays.
  if (const auto value = r.Optional("color")) color = engine::Color::Read(*value);
  r.Read("sprite", sprite);
  // Fill starts from 1 instead, so leaving out fillAmount resets it to a full rectangle.
  float fill = 1.0f;
  r.Read("fillAmount", fill);
  SetFillAmount(fill);
  r.Read("raycastTarget", raycastTarget);
}

void Image::SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

}  // namespace engine
