#pragma once
// The game's one entry point for local notifications. Schedule one (once, or again every
// timeout) under an id that a later CancelNotification names; clear the shown ones; declare a
// channel. An operation the device cannot carry out raises its error to the caller.

#include "player_data/notifications/Entities/LocalNotification.hpp"
#include "player_data/notifications/Entities/NotificationAction.hpp"
#include "player_data/notifications/Entities/NotificationImportance.hpp"
#include "player_data/notifications/Helpers/NotificationTimeSpan.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Common::Notifications {

class ILocalNotificationsService {
 public:
  virtual ~ILocalNotificationsService() = default;

  // Each returns the id.
  virtual int32_t SendNotification(const LocalNotification& notification) = 0;
  virtual int32_t SendNotification(int32_t id, TimeSpan delay, const std::string& title, const std::string& message,
                                   Color32 bgColor, bool sound, bool vibrate, bool lights,
                                   const std::optional<std::string>& bigIcon, const std::string& soundName,
                                   const std::string& channel, const std::vector<NotificationAction>& actions) = 0;
  virtual int32_t SendNotification2(int32_t id, int64_t delayMilliseconds, const std::string& title,
                                    const std::string& message, Color32 bgColor, bool sound, bool vibrate, bool lights,
                                    const std::optional<std::string>& bigIcon, const std::string& soundName,
                                    const std::string& channel, const std::vector<NotificationAction>& actions) = 0;
  virtual int32_t SendRepeatingNotification(int32_t id, TimeSpan delay, TimeSpan timeout, const std::string& title,
                                            const std::string& message, Color32 bgColor, bool sound, bool vibrate,
                                            bool lights, const std::optional<std::string>& bigIcon,
                                            const std::string& soundName, const std::string& channel,
                                            const std::vector<NotificationAction>& actions) = 0;
  virtual int32_t SendRepeatingNotification(int32_t id, int64_t delayMilliseconds, int64_t timeoutMilliseconds,
                                            const std::string& title, const std::string& message, Color32 bgColor,
                                            bool sound, bool vibrate, bool lights,
                                            const std::optional<std::string>& bigIcon, const std::string& soundName,
                                            const std::string& channel,
                                            const std::vector<NotificationAction>& actions) = 0;
  // Asks the player for the permission to notify, where the device needs one.
  virtual void AskForNotification() = 0;
  virtual void CancelNotification(int32_t id) = 0;
  // Removes the shown notifications from the tray.
  virtual void ClearNotifications() = 0;
  virtual void CleariOSBadge() = 0;
  // Whether AskForNotification is needed before notifications show.
  virtual bool MustAskNotification() = 0;
  virtual void CreateChannel(const std::string& identifier, const std::string& name, const std::string& description,
                             Color32 lightColor, bool enableLights, const std::string& soundName,
                             NotificationImportance importance, bool vibrate,
                             const std::vector<int64_t>& vibrationPattern) = 0;
};

}  // namespace Common::Notifications
