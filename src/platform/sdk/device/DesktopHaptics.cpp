/*
 * Turns each pulse into a name, then a log line and a record handed to the shared recorder, with a
 * numeric fallback for kinds that have no name.
 */
#include "platform/sdk/device/DesktopHaptics.hpp"

#include "platform/log/Log.hpp"

#include <string>

namespace sdk {

std::string_view HapticKindName(HapticKind kind) {
  switch (kind) {
    case HapticKind::Selection:
      return "selection";
    case HapticKind::Success:
      return "success";
    case HapticKind::Warning:
      return "warning";
    case HapticKind::LightImpact:
      return "light_impact";
    case HapticKind::MediumImpact:
      return "medium_impact";
    case HapticKind::HeavyImpact:
      return "heavy_impact";
  }
  // Reached only by a value cast from outside the enumeration; Play tests for this empty name.
  return "";
}

void DesktopHaptics::Play(HapticKind kind) {
  const auto name = HapticKindName(kind);
  nlohmann::ordered_json line;
  line["service"] = "haptics";
  if (name.empty()) {
    // Stored as a JSON number, so 9 is recorded as 9, not "9".
    line["kind"] = static_cast<int32_t>(kind);
    logging::Info("Haptics: {}", static_cast<int32_t>(kind));
  } else {
    line["kind"] = name;
    logging::Info("Haptics: {}", name);
  }
  recorder_.Record(std::move(line));
}

}  // namespace sdk
