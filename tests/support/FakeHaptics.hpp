#pragma once
// FakeHaptics: records the kind of every pulse.

#include "platform/sdk/device/IHaptics.hpp"

#include <vector>

namespace testing_support {

class FakeHaptics final : public sdk::IHaptics {
 public:
  void Play(sdk::HapticKind kind) override { played.push_back(kind); }
  std::vector<sdk::HapticKind> played;
};

}  // namespace testing_support
