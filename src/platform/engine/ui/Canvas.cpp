#include "platform/engine/ui/Canvas.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/ui/FieldReading.hpp"

namespace engine {

void Canvas::ReadFields(const nlohmann::json& fields) {
  ui_fields::Check(fields, {"sortingOrder", "enabled"});
  ui_fields::Read(fields, "sortingOrder", sortingOrder);
  bool enabled = true;
  ui_fields::Read(fields, "enabled", enabled);
  SetEnabled(enabled);
}

bool Canvas::IsRootCanvas() const {
  for (const GameObject* at = gameObject().Parent(); at; at = at->Parent())
    if (at->GetComponent<Canvas>()) return false;
  return true;
}

}  // namespace engine
