#pragma once
// DesktopUrlOpener: opens addresses with the desktop's "xdg-open", started without a shell
// (ProcessLauncher), after CheckAddress has accepted and escaped them. Every call is recorded:
//   {"service":"url","address":<opened>} or {"service":"url","address":<as given>,"skipped":<why>}
//   {"service":"mail","to","subject","body","address":<opened>}
// A refused address is logged at warning level. With no launcher (an empty one: headless runs
// and tests) nothing is started and the records are all there is.

#include "platform/sdk/device/IUrlOpener.hpp"
#include "platform/sdk/device/ProcessLauncher.hpp"
#include "platform/sdk/device/ServiceCallRecorder.hpp"

namespace sdk {

class DesktopUrlOpener final : public IUrlOpener {
 public:
  static constexpr const char* kOpenerProgram = "xdg-open";

  explicit DesktopUrlOpener(ServiceCallRecorder& recorder, ProcessLauncher launcher = SpawnDetached)
      : recorder_(recorder), launcher_(std::move(launcher)) {}

  void OpenUrl(std::string_view address) override;
  void ComposeMail(std::string_view to, std::string_view subject, std::string_view body) override;

 private:
  void Open(std::string_view address, nlohmann::ordered_json line);

  ServiceCallRecorder& recorder_;
  ProcessLauncher launcher_;
};

}  // namespace sdk
