#include "platform/engine/ui/RectMask.hpp"

#include "platform/engine/ui/FieldReading.hpp"

namespace engine {

void RectMask::ReadFields(const nlohmann::json& fields) {
  ui_fields::Check(fields, {"enabled"});
  bool enabled = true;
  ui_fields::Read(fields, "enabled", enabled);
  SetEnabled(enabled);
}

}  // namespace engine
