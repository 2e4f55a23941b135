#pragma once
// LocalNotification: one notification to schedule — its id (the one a later cancel names), its
// delay from now, its texts and how it shows. The short constructor gives the look every
// reminder has: magenta background, no sound, vibration, no light, no big icon, the
// "default" channel and no buttons.

#include "player_data/notifications/Entities/NotificationAction.hpp"
#include "player_data/notifications/Helpers/NotificationTimeSpan.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Common::Notifications {

// An 8-bit-per-channel colour.
struct Color32 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  bool operator==(const Color32&) const = default;
  // r * 65536 + g * 256 + b: the device's form, alpha dropped.
  uint32_t ToRgb() const { return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b; }
  // "RGBA(255, 0, 255, 255)"
  std::string ToString() const;
};

struct LocalNotification {
  static constexpr Color32 kDefaultBgColor{255, 0, 255, 255};
  static constexpr const char* kDefaultChannel = "default";

  LocalNotification(int32_t id, TimeSpan delay, std::string title, std::string message);
  LocalNotification(int32_t id, TimeSpan delay, std::string title, std::string message, Color32 bgColor, bool sound,
                    bool vibrate, bool lights, std::optional<std::string> bigIcon, std::string soundName,
                    std::string channel, std::vector<NotificationAction> notificationActions);

  // "Id: 1, Delay: 12:00:00, Title: ..., Message: ..., BgColor: RGBA(255, 0, 255, 255),
  //  Sound: False, Vibrate: True, Lights: False, BigIcon: , SoundName: , Channel: default,
  //  NotificationActions: NotificationAction[0]"
  std::string ToString() const;

  int32_t Id;
  TimeSpan Delay;
  std::string Title;
  std::string Message;
  Color32 BgColor = kDefaultBgColor;
  bool Sound = false;
  bool Vibrate = true;
  bool Lights = false;
  std::optional<std::string> BigIcon;  // none: no big icon
  std::string SoundName;
  std::string Channel = kDefaultChannel;
  std::vector<NotificationAction> NotificationActions;
};

// A span as "[-][d.]hh:mm:ss[.fffffff]": "12:00:00", "1.00:00:00", "00:00:00.5000000".
std::string TimeSpanText(TimeSpan span);

}  // namespace Common::Notifications
