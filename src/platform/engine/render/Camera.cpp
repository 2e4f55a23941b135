#include "platform/engine/render/Camera.hpp"

#include "platform/engine/JsonReader.hpp"

#include <stdexcept>

namespace engine {

void Camera::ReadFields(const nlohmann::json& fields) {
  const JsonReader r(fields);
  r.KnownMembers({"enabled", "clearColor", "clearSolid", "depth", "orthographicSize", "cullingMask"});
  bool enabled = true;
  r.Read("enabled", enabled);
  SetEnabled(enabled);
  if (const auto value = r.Optional("clearColor")) clearColor = Color::Read(*value);
  r.Read("clearSolid", clearSolid);
  r.Read("depth", depth);
  r.Read("orthographicSize", orthographicSize);
  if (!(orthographicSize > 0.0f)) r.FailAt("orthographicSize", "must be above 0");
  int32_t mask = -1;
  r.Read("cullingMask", mask);
  cullingMask = static_cast<uint32_t>(mask);
}

}  // namespace engine
