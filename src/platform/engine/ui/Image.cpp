#include "platform/engine/ui/Image.hpp"

#include "platform/engine/ui/FieldReading.hpp"

#include <algorithm>

namespace engine {
namespace {

float Clamp01(float value) { return value > 0.0f ? std::min(value, 1.0f) : 0.0f; }

}  // namespace

void Image::ReadFields(const nlohmann::json& fields) {
  ui_fields::Check(fields, {"color", "sprite", "fillAmount", "raycastTarget"});
  ui_fields::Read(fields, "color", color);
  ui_fields::Read(fields, "sprite", sprite);
  float fill = 1.0f;
  ui_fields::Read(fields, "fillAmount", fill);
  SetFillAmount(fill);
  ui_fields::Read(fields, "raycastTarget", raycastTarget);
}

void Image::SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

}  // namespace engine
