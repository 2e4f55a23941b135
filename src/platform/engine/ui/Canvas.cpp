/*
 * Reads a canvas's fields and finds, by climbing the parents, whether another canvas encloses it.
 */
#include "platform/engine/ui/Canvas.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"

namespace engine {

void Canvas::ReadFields(const nlohmann::json& fields) {
  const JsonReader r(fields);
  r.KnownMembers({"sortingOrder", "enabled"});
  r.Read("sortingOrder", sortingOrder);
  // Starts from true, so fields without enabled switch the canvas on.
  bool enabled = true;
  r.Read("enabled", enabled);
  SetEnabled(enabled);
}

bool Canvas::IsRootCanvas() const {
  for (const GameObject* at = gameObject().Parent(); at; at = at->Parent())
    if (at->GetComponent<Canvas>()) return false;
  return true;
}

}  // namespace engine
