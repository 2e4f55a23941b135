#pragma once
// DesktopNotifications: the local notifications of a desktop run, kept in
// "notifications.jsonl" in the data folder, one line per notification that is pending or shown:
//   {"id","title","text","delayMs","scheduledAtMs","dueAtMs","dueUtc","smallIcon","bigIcon",
//    "channel","color","sound","soundName","vibrate","lights","repeatMs"}
// with the times in milliseconds since 1970 (UTC). A notification counts as shown once its due
// time has passed. Cancelled and cleared notifications are removed from the file, which is
// rewritten atomically after each change and read back at construction, so what a run leaves
// scheduled is still there for the next one. A repeating notification (repeatMs > 0) is always
// pending its next time: clearing it once shown moves its due time to its next time after now,
// and cancelling removes it whether or not it was shown.
//
// The channels are kept the same way in "notification_channels.jsonl", one line per channel:
//   {"id","name","description","importance","soundName","lights","lightColor","vibrate",
//    "vibrationPattern"}
//
// Due times saturate instead of overflowing. The clock can be injected (tests).

#include "platform/sdk/device/JsonLinesFile.hpp"
#include "platform/sdk/notifications/INotifications.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace sdk {

struct StoredNotification {
  NotificationRequest request;
  int64_t scheduledAtMs = 0;
  int64_t dueAtMs = 0;

  bool IsPendingAt(int64_t nowMs) const { return dueAtMs > nowMs || request.repeatMilliseconds > 0; }

  nlohmann::ordered_json ToJson() const;
  // nullopt when the line lacks the id or the due time.
  static std::optional<StoredNotification> FromJson(const nlohmann::ordered_json& line);
};

class DesktopNotifications final : public INotifications {
 public:
  static constexpr const char* kFileName = "notifications.jsonl";
  static constexpr const char* kChannelsFileName = "notification_channels.jsonl";
  using Clock = std::function<int64_t()>;  // milliseconds since 1970, UTC

  explicit DesktopNotifications(const std::filesystem::path& dataFolder, Clock clock = {});

  void Schedule(const NotificationRequest& request) override;
  void Cancel(int32_t id) override;
  void CancelAll() override;
  void ClearShown() override;
  void CreateChannel(const NotificationChannel& channel) override;

  // Pending and shown notifications, in scheduling order.
  const std::vector<StoredNotification>& Notifications() const { return notifications_; }
  // The channels, in the order they were first declared.
  const std::vector<NotificationChannel>& Channels() const { return channels_; }

 private:
  void Save();
  void SaveChannels();

  JsonLinesFile file_;
  JsonLinesFile channelsFile_;
  Clock clock_;
  std::vector<StoredNotification> notifications_;
  std::vector<NotificationChannel> channels_;
};

}  // namespace sdk
