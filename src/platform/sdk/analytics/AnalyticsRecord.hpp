#pragma once
// One call received by an analytics stand-in, as kept in memory and written to its record file.

#include "platform/sdk/analytics/IAnalytics.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace sdk {

enum class AnalyticsRecordKind : int32_t { Event = 0, UserProperty = 1, UserId = 2 };

struct AnalyticsRecord {
  AnalyticsRecordKind kind = AnalyticsRecordKind::Event;
  std::string name;                            // event or property name; empty for the user id
  std::vector<AnalyticsParameter> parameters;  // events only
  std::string value;                           // property value or user id

  bool operator==(const AnalyticsRecord&) const = default;

  // {"kind":"event","name":...,"parameters":{...}} / {"kind":"user_property","name","value"} /
  // {"kind":"user_id","value"}. Parameters keep their order and their type (text, integer, real).
  nlohmann::ordered_json ToJson() const;
};

}  // namespace sdk
