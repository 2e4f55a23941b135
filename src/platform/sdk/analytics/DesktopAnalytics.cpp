/*
 * Turns each analytics call into a record and hands it to Record, which writes it to the file,
 * logs it when debug logging is on and keeps it in memory.
 */
#include "platform/sdk/analytics/DesktopAnalytics.hpp"

#include "platform/log/Log.hpp"

namespace sdk {

DesktopAnalytics::DesktopAnalytics(const std::filesystem::path& dataFolder) : file_(dataFolder / kFileName) {}

void DesktopAnalytics::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
  if (name.empty()) {
    logging::Warning("Analytics: an event without a name was dropped");
    return;
  }
  Record({AnalyticsRecordKind::Event, std::string(name), std::move(parameters), {}});
}

void DesktopAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
  if (name.empty()) {
    logging::Warning("Analytics: a user property without a name was dropped");
    return;
  }
  Record({AnalyticsRecordKind::UserProperty, std::string(name), {}, std::string(value)});
}

void DesktopAnalytics::SetUserId(std::string_view userId) {
  // Unlike a missing name, an empty user id is recorded.
  Record({AnalyticsRecordKind::UserId, {}, {}, std::string(userId)});
}

void DesktopAnalytics::Record(AnalyticsRecord record) {
  file_.Append(record.ToJson());
  if (logging::DebugEnabled()) {
    // The replace handler swaps invalid UTF-8 for a substitute character; the default handler
    // would throw.
    logging::Debug("Analytics: {}",
                   record.ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  }
  // The move comes last because the steps above still read the record.
  records_.push_back(std::move(record));
}

}  // namespace sdk
