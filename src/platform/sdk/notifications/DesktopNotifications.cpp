#include "platform/sdk/notifications/DesktopNotifications.hpp"

#include "platform/log/Log.hpp"
#include "platform/numeric/SaturatingMath.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace sdk {
namespace {

int64_t SystemNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// "2026-12-26T04:00:00.000Z", or "" when the time is outside what gmtime can show.
std::string UtcText(int64_t ms) {
  const int64_t seconds = ms >= 0 ? ms / 1000 : -((-(ms + 1)) / 1000) - 1;
  const int64_t millis = ms - seconds * 1000;
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm parts{};
  if (gmtime_r(&t, &parts) == nullptr) return {};
  char buffer[40];
  const size_t length = std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &parts);
  if (length == 0) return {};
  char full[64];
  std::snprintf(full, sizeof full, "%s.%03dZ", buffer, static_cast<int>(millis));
  return full;
}

template <typename T>
T Read(const nlohmann::ordered_json& line, const char* key, T fallback) {
  const auto found = line.find(key);
  if (found == line.end()) return fallback;
  try {
    return found->get<T>();
  } catch (const nlohmann::json::exception&) {
    return fallback;
  }
}

}  // namespace

nlohmann::ordered_json StoredNotification::ToJson() const {
  nlohmann::ordered_json line;
  line["id"] = request.id;
  line["title"] = request.title;
  line["text"] = request.text;
  line["delayMs"] = request.delayMilliseconds;
  line["scheduledAtMs"] = scheduledAtMs;
  line["dueAtMs"] = dueAtMs;
  line["dueUtc"] = UtcText(dueAtMs);
  line["smallIcon"] = request.smallIcon;
  line["bigIcon"] = request.bigIcon;
  line["channel"] = request.channel;
  line["color"] = request.colorRgb;
  line["sound"] = request.sound;
  line["soundName"] = request.soundName;
  line["vibrate"] = request.vibrate;
  line["lights"] = request.lights;
  line["repeatMs"] = request.repeatMilliseconds;
  return line;
}

std::optional<StoredNotification> StoredNotification::FromJson(const nlohmann::ordered_json& line) {
  const auto id = line.find("id");
  const auto due = line.find("dueAtMs");
  if (id == line.end() || !id->is_number_integer() || due == line.end() || !due->is_number_integer()) {
    return std::nullopt;
  }
  StoredNotification stored;
  try {
    stored.request.id = id->get<int32_t>();
    stored.dueAtMs = due->get<int64_t>();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
  stored.request.title = Read<std::string>(line, "title", "");
  stored.request.text = Read<std::string>(line, "text", "");
  stored.request.delayMilliseconds = Read<int64_t>(line, "delayMs", 0);
  stored.scheduledAtMs = Read<int64_t>(line, "scheduledAtMs", 0);
  stored.request.smallIcon = Read<std::string>(line, "smallIcon", "");
  stored.request.bigIcon = Read<std::string>(line, "bigIcon", "");
  stored.request.channel = Read<std::string>(line, "channel", "default");
  stored.request.colorRgb = Read<uint32_t>(line, "color", 0xFF00FF);
  stored.request.sound = Read<bool>(line, "sound", false);
  stored.request.soundName = Read<std::string>(line, "soundName", "");
  stored.request.vibrate = Read<bool>(line, "vibrate", true);
  stored.request.lights = Read<bool>(line, "lights", false);
  stored.request.repeatMilliseconds = Read<int64_t>(line, "repeatMs", 0);
  return stored;
}

namespace {

nlohmann::ordered_json ChannelJson(const NotificationChannel& channel) {
  nlohmann::ordered_json line;
  line["id"] = channel.id;
  line["name"] = channel.name;
  line["description"] = channel.description;
  line["importance"] = channel.importance;
  line["soundName"] = channel.soundName;
  line["lights"] = channel.lights;
  line["lightColor"] = channel.lightColorRgb;
  line["vibrate"] = channel.vibrate;
  line["vibrationPattern"] = channel.vibrationPattern;
  return line;
}

// nullopt when the line lacks the id.
std::optional<NotificationChannel> ChannelFromJson(const nlohmann::ordered_json& line) {
  const auto id = line.find("id");
  if (id == line.end() || !id->is_string()) return std::nullopt;
  NotificationChannel channel;
  channel.id = id->get<std::string>();
  channel.name = Read<std::string>(line, "name", "");
  channel.description = Read<std::string>(line, "description", "");
  channel.importance = Read<int32_t>(line, "importance", 3);
  channel.soundName = Read<std::string>(line, "soundName", "");
  channel.lights = Read<bool>(line, "lights", false);
  channel.lightColorRgb = Read<uint32_t>(line, "lightColor", 0);
  channel.vibrate = Read<bool>(line, "vibrate", true);
  channel.vibrationPattern = Read<std::vector<int64_t>>(line, "vibrationPattern", {});
  return channel;
}

// The first time after `now` at which a repeating notification due at `due` shows again.
int64_t NextTimeAfter(int64_t due, int64_t repeat, int64_t now) {
  if (due > now) return due;
  const int64_t periods = (now - due) / repeat + 1;  // now >= due, so no overflow
  return numeric::SaturatingAdd(due, numeric::SaturatingMultiply(periods, repeat));
}

}  // namespace

DesktopNotifications::DesktopNotifications(const std::filesystem::path& dataFolder, Clock clock)
    : file_(dataFolder / kFileName),
      channelsFile_(dataFolder / kChannelsFileName),
      clock_(clock ? std::move(clock) : Clock(SystemNowMs)) {
  for (const auto& line : JsonLinesFile::ReadAll(file_.Path())) {
    auto stored = StoredNotification::FromJson(line);
    if (!stored) {
      logging::Warning("{}: a notification without an id or due time was dropped", file_.Path().string());
      continue;
    }
    notifications_.push_back(std::move(*stored));
  }
  for (const auto& line : JsonLinesFile::ReadAll(channelsFile_.Path())) {
    auto channel = ChannelFromJson(line);
    if (!channel) {
      logging::Warning("{}: a channel without an id was dropped", channelsFile_.Path().string());
      continue;
    }
    std::erase_if(channels_, [&](const auto& c) { return c.id == channel->id; });
    channels_.push_back(std::move(*channel));
  }
}

void DesktopNotifications::Schedule(const NotificationRequest& request) {
  const int64_t now = clock_();
  // A shown notification of the same id stays in the tray; a pending one is replaced.
  std::erase_if(notifications_, [&](const auto& n) { return n.request.id == request.id && n.IsPendingAt(now); });
  StoredNotification stored{request, now, numeric::SaturatingAdd(now, std::max<int64_t>(request.delayMilliseconds, 0))};
  logging::Debug("Notifications: {} scheduled, due {}", request.id, UtcText(stored.dueAtMs));
  notifications_.push_back(std::move(stored));
  Save();
}

void DesktopNotifications::Cancel(int32_t id) {
  const int64_t now = clock_();
  if (std::erase_if(notifications_, [&](const auto& n) { return n.request.id == id && n.IsPendingAt(now); }) > 0)
    Save();
}

void DesktopNotifications::CancelAll() {
  const int64_t now = clock_();
  if (std::erase_if(notifications_, [&](const auto& n) { return n.IsPendingAt(now); }) > 0) Save();
}

void DesktopNotifications::ClearShown() {
  const int64_t now = clock_();
  bool changed = false;
  for (auto& n : notifications_) {
    if (n.request.repeatMilliseconds <= 0 || n.dueAtMs > now) continue;
    n.dueAtMs = NextTimeAfter(n.dueAtMs, n.request.repeatMilliseconds, now);
    changed = true;
  }
  if (std::erase_if(notifications_, [&](const auto& n) { return !n.IsPendingAt(now); }) > 0) changed = true;
  if (changed) Save();
}

void DesktopNotifications::CreateChannel(const NotificationChannel& channel) {
  const auto same = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
  if (same != channels_.end())
    *same = channel;
  else
    channels_.push_back(channel);
  logging::Debug("Notifications: channel {} declared", channel.id);
  SaveChannels();
}

void DesktopNotifications::SaveChannels() {
  std::vector<nlohmann::ordered_json> lines;
  lines.reserve(channels_.size());
  for (const auto& c : channels_) lines.push_back(ChannelJson(c));
  channelsFile_.Rewrite(lines);
}

void DesktopNotifications::Save() {
  std::vector<nlohmann::ordered_json> lines;
  lines.reserve(notifications_.size());
  for (const auto& n : notifications_) lines.push_back(n.ToJson());
  file_.Rewrite(lines);
}

}  // namespace sdk
