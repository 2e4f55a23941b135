#pragma once
// DesktopShare: the share sheet of a desktop run records what would be shared,
// {"service":"share","subject":...,"text":...}, and logs it at info level.

#include "platform/sdk/device/IShare.hpp"
#include "platform/sdk/device/ServiceCallRecorder.hpp"

namespace sdk {

class DesktopShare final : public IShare {
 public:
  explicit DesktopShare(ServiceCallRecorder& recorder) : recorder_(recorder) {}
  void Share(std::string_view subject, std::string_view text) override;

 private:
  ServiceCallRecorder& recorder_;
};

}  // namespace sdk
