#include "platform/engine/render/Camera.hpp"

#include "platform/engine/ui/FieldReading.hpp"

#include <stdexcept>

namespace engine {

void Camera::ReadFields(const nlohmann::json& fields) {
  ui_fields::Check(fields, {"enabled", "clearColor", "clearSolid", "depth", "orthographicSize", "cullingMask"});
  bool enabled = true;
  ui_fields::Read(fields, "enabled", enabled);
  SetEnabled(enabled);
  ui_fields::Read(fields, "clearColor", clearColor);
  ui_fields::Read(fields, "clearSolid", clearSolid);
  ui_fields::Read(fields, "depth", depth);
  ui_fields::Read(fields, "orthographicSize", orthographicSize);
  if (!(orthographicSize > 0.0f)) throw std::invalid_argument("field \"orthographicSize\": must be above 0");
  int32_t mask = -1;
  ui_fields::Read(fields, "cullingMask", mask);
  cullingMask = static_cast<uint32_t>(mask);
}

}  // namespace engine
