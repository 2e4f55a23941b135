#pragma once
// SixtyFpsScript: when it starts, sets the application's target frame rate to 60. No authored
// fields.

#include "platform/engine/Component.hpp"

#include <cstdint>

namespace Common::Framerate {

class SixtyFpsScript final : public engine::Component {
 public:
  static constexpr const char* kRegistryName = "Common.Framerate.SixtyFpsScript";
  static constexpr int32_t kTargetFrameRate = 60;

 protected:
  void Start() override;
};

}  // namespace Common::Framerate
