#pragma once
// DesktopAnalytics: the analytics service of a desktop run. Every call is kept in memory and
// appended as one JSON line to "analytics.jsonl" in the data folder (see AnalyticsRecord for
// the line forms). A call without a name (an event or property named "") is a caller's fault:
// it is logged at warning level and not recorded, as a real service would drop it.

#include "platform/sdk/analytics/AnalyticsRecord.hpp"
#include "platform/sdk/analytics/IAnalytics.hpp"
#include "platform/sdk/device/JsonLinesFile.hpp"

#include <filesystem>
#include <vector>

namespace sdk {

class DesktopAnalytics final : public IAnalytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  // Records into `dataFolder`/analytics.jsonl (appended to what earlier runs wrote).
  explicit DesktopAnalytics(const std::filesystem::path& dataFolder);

  void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;
  void SetUserId(std::string_view userId) override;

  // The calls of this run, in order.
  const std::vector<AnalyticsRecord>& Records() const { return records_; }

 private:
  void Record(AnalyticsRecord record);

  JsonLinesFile file_;
  std::vector<AnalyticsRecord> records_;
};

}  // namespace sdk
