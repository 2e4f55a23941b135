#pragma once
// IHaptics: one haptic pulse of a given kind per call.

#include <cstdint>
#include <string_view>

namespace sdk {

enum class HapticKind : int32_t {
  Selection = 0,
  Success = 1,
  Warning = 2,
  LightImpact = 3,
  MediumImpact = 4,
  HeavyImpact = 5
};

// "selection", "success", "warning", "light_impact", "medium_impact", "heavy_impact"; "" for a
// value outside the enumeration.
std::string_view HapticKindName(HapticKind kind);

class IHaptics {
 public:
  virtual ~IHaptics() = default;
  virtual void Play(HapticKind kind) = 0;
};

}  // namespace sdk
