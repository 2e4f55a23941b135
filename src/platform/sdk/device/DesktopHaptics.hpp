#pragma once
// DesktopHaptics: a desktop has no vibration motor; each pulse is recorded as
// {"service":"haptics","kind":"<name>"} and logged at info level ("Haptics: <name>"), so a
// windowed run shows it where it happens.

#include "platform/sdk/device/IHaptics.hpp"
#include "platform/sdk/device/ServiceCallRecorder.hpp"

namespace sdk {

class DesktopHaptics final : public IHaptics {
 public:
  explicit DesktopHaptics(ServiceCallRecorder& recorder) : recorder_(recorder) {}
  void Play(HapticKind kind) override;

 private:
  ServiceCallRecorder& recorder_;
};

}  // namespace sdk
