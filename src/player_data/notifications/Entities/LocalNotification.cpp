/*
 * Builds notification records and turns them, their colours and their delays into text. The
 * constructors move their by-value strings into the fields, and what the short one leaves out
 * comes from the member defaults in the class. The record's ToString relies on TimeSpanText for
 * the delay and on Color32 for the background.
 */
#include "player_data/notifications/Entities/LocalNotification.hpp"

#include <fmt/format.h>

#include <utility>

namespace Common::Notifications {
namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

std::string Color32::ToString() const { return fmt::format("RGBA({}, {}, {}, {})", r, g, b, a); }

LocalNotification::LocalNotification(int32_t id, TimeSpan delay, std::string title, std::string message)
    : Id(id), Delay(delay), Title(std::move(title)), Message(std::move(message)) {}

LocalNotification::LocalNotification(int32_t id, TimeSpan delay, std::string title, std::string message,
                                     Color32 bgColor, bool sound, bool vibrate, bool lights,
                                     std::optional<std::string> bigIcon, std::string soundName, std::string channel,
                                     std::vector<NotificationAction> notificationActions)
    : Id(id),
      Delay(delay),
      Title(std::move(title)),
      Message(std::move(message)),
      BgColor(bgColor),
      Sound(sound),
      Vibrate(vibrate),
      Lights(lights),
      BigIcon(std::move(bigIcon)),
      SoundName(std::move(soundName)),
      Channel(std::move(channel)),
      NotificationActions(std::move(notificationActions)) {}

// An absent big icon and an empty one print alike, and the actions appear only as their count.
std::string LocalNotification::ToString() const {
  return fmt::format(
      "Id: {}, Delay: {}, Title: {}, Message: {}, BgColor: {}, Sound: {}, Vibrate: {}, Lights: {}, BigIcon: {}, "
      "SoundName: {}, Channel: {}, NotificationActions: NotificationAction[{}]",
      Id, TimeSpanText(Delay), Title, Message, BgColor.ToString(), BoolText(Sound), BoolText(Vibrate), BoolText(Lights),
      BigIcon.value_or(""), SoundName, Channel, NotificationActions.size());
}

std::string TimeSpanText(TimeSpan span) {
  const int64_t ticks = span.count();
  // The magnitude as unsigned, so the most negative span has one too.
  const uint64_t magnitude = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
  constexpr uint64_t kTicksPerSecond = 10'000'000;
  // For TimeSpan(-15'000) the magnitude is 15'000, so fraction is 15'000 and seconds is 0, and the
  // text becomes "-00:00:00.0015000".
  const uint64_t fraction = magnitude % kTicksPerSecond;
  const uint64_t seconds = magnitude / kTicksPerSecond;
  const uint64_t days = seconds / 86'400;
  std::string text = ticks < 0 ? "-" : "";
  if (days > 0) text += fmt::format("{}.", days);
  // Hours wrap at 24 because whole days are already written: 36 hours are 129'600 seconds, giving
  // 1 day and 12 hours, so "1.12:00:00".
  text += fmt::format("{:02}:{:02}:{:02}", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
  // Padding to seven digits keeps the leading zeros; without it 15'000 ticks would read as .15000
  // of a second.
  if (fraction > 0) text += fmt::format(".{:07}", fraction);
  return text;
}

}  // namespace Common::Notifications
