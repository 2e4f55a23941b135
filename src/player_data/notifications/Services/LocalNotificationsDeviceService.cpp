/*
 * Translates the game's notification calls into requests for the device's notification interface.
 * The sending overloads narrow step by step: a record is unpacked into arguments, time spans
 * become whole milliseconds, and Schedule fills one request and hands it over. Cancelling,
 * clearing and channel creation go to the device directly, while the permission ask and the badge
 * only write a debug line. Inject must run before the first call that reaches the device or the
 * configuration. Nothing is caught here, so an exception from the device reaches the caller.
 */
#include "player_data/notifications/Services/LocalNotificationsDeviceService.hpp"

#include "core/config/AbstractConfigAsset.hpp"
#include "platform/log/Log.hpp"
#include "platform/sdk/notifications/INotifications.hpp"

namespace Common::Notifications {

void LocalNotificationsDeviceService::Inject(di::Injector& in) {
  in(notifications);
  in(configAsset);
}

// The record's own id is used and returned, so it is the one to give to CancelNotification later.
int32_t LocalNotificationsDeviceService::SendNotification(const LocalNotification& notification) {
  return SendNotification(notification.Id, notification.Delay, notification.Title, notification.Message,
                          notification.BgColor, notification.Sound, notification.Vibrate, notification.Lights,
                          notification.BigIcon, notification.SoundName, notification.Channel,
                          notification.NotificationActions);
}

int32_t LocalNotificationsDeviceService::SendNotification(int32_t id, TimeSpan delay, const std::string& title,
                                                          const std::string& message, Color32 bgColor, bool sound,
                                                          bool vibrate, bool lights,
                                                          const std::optional<std::string>& bigIcon,
                                                          const std::string& soundName, const std::string& channel,
                                                          const std::vector<NotificationAction>& actions) {
  // The fraction of a millisecond is dropped: a delay of 15'000 ticks goes on as 1 millisecond,
  // and one below 10'000 ticks as 0.
  return SendNotification2(id, ToWholeMilliseconds(delay), title, message, bgColor, sound, vibrate, lights, bigIcon,
                           soundName, channel, actions);
}

int32_t LocalNotificationsDeviceService::SendNotification2(int32_t id, int64_t delayMilliseconds,
                                                           const std::string& title, const std::string& message,
                                                           Color32 bgColor, bool sound, bool vibrate, bool lights,
                                                           const std::optional<std::string>& bigIcon,
                                                           const std::string& soundName, const std::string& channel,
                                                           const std::vector<NotificationAction>&) {
  // The 0 is the repeat interval, for a notification that is not repeated. The actions parameter
  // stays unnamed because Schedule takes no buttons.
  return Schedule(id, delayMilliseconds, 0, title, message, bgColor, sound, vibrate, lights, bigIcon, soundName,
                  channel);
}

int32_t LocalNotificationsDeviceService::SendRepeatingNotification(
    int32_t id, TimeSpan delay, TimeSpan timeout, const std::string& title, const std::string& message, Color32 bgColor,
    bool sound, bool vibrate, bool lights, const std::optional<std::string>& bigIcon, const std::string& soundName,
    const std::string& channel, const std::vector<NotificationAction>& actions) {
  // After conversion both times are int64_t, which selects the millisecond overload below.
  // TimeSpan does not convert to or from an integer implicitly, so a call cannot mix up the two
  // units by accident. A timeout under 10'000 ticks becomes 0, the same repeat value that the
  // one-time path passes.
  return SendRepeatingNotification(id, ToWholeMilliseconds(delay), ToWholeMilliseconds(timeout), title, message,
                                   bgColor, sound, vibrate, lights, bigIcon, soundName, channel, actions);
}

int32_t LocalNotificationsDeviceService::SendRepeatingNotification(
    int32_t id, int64_t delayMilliseconds, int64_t timeoutMilliseconds, const std::string& title,
    const std::string& message, Color32 bgColor, bool sound, bool vibrate, bool lights,
    const std::optional<std::string>& bigIcon, const std::string& soundName, const std::string& channel,
    const std::vector<NotificationAction>&) {
  return Schedule(id, delayMilliseconds, timeoutMilliseconds, title, message, bgColor, sound, vibrate, lights, bigIcon,
                  soundName, channel);
}

// One-time and repeating sends both end here. The id returned is the caller's own and not one
// chosen by the device; when the device throws, no id is returned.
int32_t LocalNotificationsDeviceService::Schedule(int32_t id, int64_t delayMilliseconds, int64_t repeatMilliseconds,
                                                  const std::string& title, const std::string& message, Color32 bgColor,
                                                  bool sound, bool vibrate, bool lights,
                                                  const std::optional<std::string>& bigIcon,
                                                  const std::string& soundName, const std::string& channel) {
  sdk::NotificationRequest request;
  request.id = id;
  request.title = title;
  request.text = message;
  request.delayMilliseconds = delayMilliseconds;
  request.repeatMilliseconds = repeatMilliseconds;
  // Callers cannot choose the small icon: it comes from the configuration and is looked up again
  // for each request.
  request.smallIcon = configAsset->GetString(kSmallIconKey);
  // A missing big icon and an empty one reach the device alike.
  request.bigIcon = bigIcon.value_or("");
  request.channel = channel;
  // The default background 255, 0, 255, 255 becomes 255 * 65536 + 0 * 256 + 255 = 16'711'935.
  request.colorRgb = bgColor.ToRgb();
  request.sound = sound;
  request.soundName = soundName;
  request.vibrate = vibrate;
  request.lights = lights;
  notifications->Schedule(request);
  return id;
}

// Returns normally, so a caller such as AskForNotificationsIfNeededController sees no error, and
// this call shows the player no prompt.
void LocalNotificationsDeviceService::AskForNotification() { logging::Debug("No permission ask for this device"); }

void LocalNotificationsDeviceService::CancelNotification(int32_t id) { notifications->Cancel(id); }

void LocalNotificationsDeviceService::ClearNotifications() { notifications->ClearShown(); }

void LocalNotificationsDeviceService::CleariOSBadge() { logging::Debug("No badge to clear for this device"); }

// The light colour and the vibration pattern are passed on even when enableLights or vibrate is
// false; no combination is rejected here.
void LocalNotificationsDeviceService::CreateChannel(const std::string& identifier, const std::string& name,
                                                    const std::string& description, Color32 lightColor,
                                                    bool enableLights, const std::string& soundName,
                                                    NotificationImportance importance, bool vibrate,
                                                    const std::vector<int64_t>& vibrationPattern) {
  sdk::NotificationChannel channel;
  channel.id = identifier;
  channel.name = name;
  channel.description = description;
  // The enum's number is passed on as it is, High as 4 for example, so renumbering
  // NotificationImportance would change what the device receives.
  channel.importance = static_cast<int32_t>(importance);
  channel.soundName = soundName;
  channel.lights = enableLights;
  channel.lightColorRgb = lightColor.ToRgb();
  channel.vibrate = vibrate;
  channel.vibrationPattern = vibrationPattern;
  notifications->CreateChannel(channel);
}

}  // namespace Common::Notifications
