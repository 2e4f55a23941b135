#pragma once
// FakeNotifications: records every notification call in memory, and keeps the set of pending
// ids as a device would (a schedule of a pending id replaces it). A test can make the next
// schedules of given ids, or the clears, fail as a device's notification service may.

#include "platform/sdk/notifications/INotifications.hpp"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

class FakeNotifications final : public sdk::INotifications {
 public:
  void Schedule(const sdk::NotificationRequest& request) override {
    calls.push_back("schedule " + std::to_string(request.id));
    if (failScheduleOf.count(request.id) > 0)
      throw std::runtime_error("the notification service refused " + std::to_string(request.id));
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
  void ClearShown() override {
    calls.emplace_back("clear shown");
    if (failClearShown) throw std::runtime_error("tray unavailable");
  }
  void CreateChannel(const sdk::NotificationChannel& channel) override {
    calls.push_back("channel " + channel.id);
    channels.push_back(channel);
  }

  // "schedule 3", "cancel 3", "cancel all", "clear shown", "channel <id>"
  std::vector<std::string> calls;
  std::vector<sdk::NotificationRequest> scheduled;  // every request that was carried out, in order
  std::vector<sdk::NotificationRequest> pending;
  std::vector<sdk::NotificationChannel> channels;
  std::set<int32_t> failScheduleOf;
  bool failClearShown = false;
};

}  // namespace testing_support
