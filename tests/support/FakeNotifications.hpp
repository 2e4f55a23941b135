#pragma once
// FakeNotifications: records every notification call in memory, and keeps the set of pending
// ids as a device would (a schedule of a pending id replaces it).

#include "platform/sdk/notifications/INotifications.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace testing_support {

class FakeNotifications final : public sdk::INotifications {
 public:
  void Schedule(const sdk::NotificationRequest& request) override {
    calls.push_back("schedule " + std::to_string(request.id));
    scheduled.push_back(request);
    std::erase_if(pending, [&](const auto& p) { return p.id == request.id; });
    pending.push_back(request);
  }
  void Cancel(int32_t id) override {
    calls.push_back("cancel " + std::to_string(id));
    std::erase_if(pending, [&](const auto& p) { return p.id == id; });
  }
  void CancelAll() override {
    calls.emplace_back("cancel all");
    pending.clear();
  }
  void ClearShown() override { calls.emplace_back("clear shown"); }

  std::vector<std::string> calls;                   // "schedule 3", "cancel 3", "cancel all", "clear shown"
  std::vector<sdk::NotificationRequest> scheduled;  // every request, in order
  std::vector<sdk::NotificationRequest> pending;
};

}  // namespace testing_support
