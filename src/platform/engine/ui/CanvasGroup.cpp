/*
 * Holds one group's clamped opacity and multiplies the opacities of enabled groups by climbing the
 * parents.
 */
#include "platform/engine/ui/CanvasGroup.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"

#include <algorithm>

namespace engine {
namespace {

// NaN fails the comparison and so gives 0.
float Clamp01(float value) { return value > 0.0f ? std::min(value, 1.0f) : 0.0f; }

}  // namespace

void CanvasGroup::ReadFields(const nlohmann::json& fields) {
  const JsonReader r(fields);
  r.KnownMembers({"alpha"});
  float alpha = 1.0f;
  r.Read("alpha", alpha);
  SetAlpha(alpha);
}

void CanvasGroup::SetAlpha(float alpha) { alpha_ = Clamp01(alpha); }

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1.0f;
  // Starts at the object itself: 0.5 on it and 0.5 above give 0.25.
  for (const GameObject* at = &object; at; at = at->Parent())
    if (const auto* group = at->GetComponent<CanvasGroup>(); group && group->Enabled()) alpha *= group->Alpha();
  return alpha;
}

}  // namespace engine
