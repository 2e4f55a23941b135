#pragma once
// The local notifications of the device the game runs on, through its notification service
// (sdk::INotifications: the desktop's notifications.jsonl, a phone's tray). Each operation is one
// call of that service:
// - the sends schedule a request with the id, the delay in whole milliseconds (the fraction of
//   a span dropped), the title, the message as its text, the sound, vibration and light flags,
//   the sound name, the big icon (none: empty), the small icon read from the configuration
//   asset under "FirebaseAndroidFlatIcon" at every send, the background colour as
//   r * 65536 + g * 256 + b and the channel; a repeating send adds its timeout as the interval.
//   The device's notifications have no buttons: actions are not carried.
// - CancelNotification cancels the pending notification of that id; ClearNotifications
//   clears the shown ones; CreateChannel declares the channel.
// - No permission is asked for and there is no badge: AskForNotification and CleariOSBadge only
//   write a debug line, MustAskNotification is false.
// An error of the configuration asset (no icon key) or of the device service reaches the
// caller, and nothing is scheduled.

#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "player_data/notifications/Contracts/ILocalNotificationsService.hpp"

namespace Common::Configuration::Assets {
class AbstractConfigAsset;
}
namespace sdk {
class INotifications;
}

namespace Common::Notifications {

class LocalNotificationsDeviceService final : public ILocalNotificationsService {
 public:
  using Contracts = di::Interfaces<ILocalNotificationsService>;
  static constexpr const char* kSmallIconKey = "FirebaseAndroidFlatIcon";

  void Inject(di::Injector& in);

  int32_t SendNotification(const LocalNotification& notification) override;
  int32_t SendNotification(int32_t id, TimeSpan delay, const std::string& title, const std::string& message,
                           Color32 bgColor, bool sound, bool vibrate, bool lights,
                           const std::optional<std::string>& bigIcon, const std::string& soundName,
                           const std::string& channel, const std::vector<NotificationAction>& actions) override;
  int32_t SendNotification2(int32_t id, int64_t delayMilliseconds, const std::string& title, const std::string& message,
                            Color32 bgColor, bool sound, bool vibrate, bool lights,
                            const std::optional<std::string>& bigIcon, const std::string& soundName,
                            const std::string& channel, const std::vector<NotificationAction>& actions) override;
  int32_t SendRepeatingNotification(int32_t id, TimeSpan delay, TimeSpan timeout, const std::string& title,
                                    const std::string& message, Color32 bgColor, bool sound, bool vibrate, bool lights,
                                    const std::optional<std::string>& bigIcon, const std::string& soundName,
                                    const std::string& channel,
                                    const std::vector<NotificationAction>& actions) override;
  int32_t SendRepeatingNotification(int32_t id, int64_t delayMilliseconds, int64_t timeoutMilliseconds,
                                    const std::string& title, const std::string& message, Color32 bgColor, bool sound,
                                    bool vibrate, bool lights, const std::optional<std::string>& bigIcon,
                                    const std::string& soundName, const std::string& channel,
                                    const std::vector<NotificationAction>& actions) override;
  void AskForNotification() override;
  void CancelNotification(int32_t id) override;
  void ClearNotifications() override;
  void CleariOSBadge() override;
  bool MustAskNotification() override { return false; }
  void CreateChannel(const std::string& identifier, const std::string& name, const std::string& description,
                     Color32 lightColor, bool enableLights, const std::string& soundName,
                     NotificationImportance importance, bool vibrate,
                     const std::vector<int64_t>& vibrationPattern) override;

 private:
  int32_t Schedule(int32_t id, int64_t delayMilliseconds, int64_t repeatMilliseconds, const std::string& title,
                   const std::string& message, Color32 bgColor, bool sound, bool vibrate, bool lights,
                   const std::optional<std::string>& bigIcon, const std::string& soundName, const std::string& channel);

  sdk::INotifications* notifications = nullptr;
  Common::Configuration::Assets::AbstractConfigAsset* configAsset = nullptr;
};

}  // namespace Common::Notifications
