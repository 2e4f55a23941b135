/*
 * Reads the mask's enabled flag, starting from true so that leaving it out enables the mask.
 */
#include "platform/engine/ui/RectMask.hpp"

#include "platform/engine/JsonReader.hpp"

namespace engine {

void RectMask::ReadFields(const nlohmann::json& fields) {
  const JsonReader r(fields);
  r.KnownMembers({"enabled"});
  bool enabled = true;
  r.Read("enabled", enabled);
  SetEnabled(enabled);
}

}  // namespace engine
