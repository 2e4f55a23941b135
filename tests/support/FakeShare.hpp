#pragma once
// FakeShare: records every share sheet asked for.

#include "platform/sdk/device/IShare.hpp"

#include <string>
#include <vector>

namespace testing_support {

class FakeShare final : public sdk::IShare {
 public:
  struct Shared {
    std::string subject;
    std::string text;
  };
  void Share(std::string_view subject, std::string_view text) override {
    shared.push_back({std::string(subject), std::string(text)});
  }
  std::vector<Shared> shared;
};

}  // namespace testing_support
