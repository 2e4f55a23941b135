/*
 * Turns the three kinds of analytics call into one common record type and appends them to a single
 * list, so the order across kinds is kept and Of can filter it afterwards.
 */
#pragma once
// FakeAnalytics: records every analytics call in memory, nothing else.

#include "platform/sdk/analytics/AnalyticsRecord.hpp"
#include "platform/sdk/analytics/IAnalytics.hpp"

#include <string>
#include <vector>

namespace testing_support {

class FakeAnalytics final : public sdk::IAnalytics {
 public:
  void LogEvent(std::string_view name, std::vector<sdk::AnalyticsParameter> parameters) override {
    // The last field is the value, which events leave empty.
    records.push_back({sdk::AnalyticsRecordKind::Event, std::string(name), std::move(parameters), {}});
  }
  void SetUserProperty(std::string_view name, std::string_view value) override {
    records.push_back({sdk::AnalyticsRecordKind::UserProperty, std::string(name), {}, std::string(value)});
  }
  void SetUserId(std::string_view userId) override {
    // User id records carry no name, so asking Of for this kind with a name finds none.
    records.push_back({sdk::AnalyticsRecordKind::UserId, {}, {}, std::string(userId)});
  }

  // The records of one kind (and name, when given), in order.
  std::vector<sdk::AnalyticsRecord> Of(sdk::AnalyticsRecordKind kind, std::string_view name = {}) const {
    // Returns copies, which stay valid when later calls make records grow.
    std::vector<sdk::AnalyticsRecord> found;
    for (const auto& record : records) {
      if (record.kind == kind && (name.empty() || record.name == name)) found.push_back(record);
    }
    return found;
  }

  std::vector<sdk::AnalyticsRecord> records;
};

}  // namespace testing_support
