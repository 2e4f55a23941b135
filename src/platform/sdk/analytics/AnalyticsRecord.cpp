/*
 * Turns one recorded analytics call into a JSON object whose fields depend on the record's kind.
 * Fields that a kind does not use are left out.
 */
#include "platform/sdk/analytics/AnalyticsRecord.hpp"

#include <cmath>

namespace sdk {

nlohmann::ordered_json AnalyticsRecord::ToJson() const {
  nlohmann::ordered_json line;
  switch (kind) {
    case AnalyticsRecordKind::Event: {
      line["kind"] = "event";
      line["name"] = name;
      // Created before the loop, so an event without parameters still gets an empty object. If two
      // parameters share a name, the later value replaces the earlier one.
      auto& params = line["parameters"] = nlohmann::ordered_json::object();
      for (const auto& parameter : parameters) {
        std::visit(
            [&](const auto& v) {
              using V = std::decay_t<decltype(v)>;
              if constexpr (std::is_same_v<V, double>) {
                // JSON has no NaN or infinity: such a value is written as its text.
                if (std::isfinite(v)) {
                  params[parameter.name] = v;
                } else {
                  // Only NaN fails both the finite test and any comparison, so it is picked out
                  // first; the sign then separates the two infinities.
                  params[parameter.name] = std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
                }
              } else {
                params[parameter.name] = v;
              }
            },
            parameter.value);
      }
      break;
    }
    case AnalyticsRecordKind::UserProperty:
      line["kind"] = "user_property";
      line["name"] = name;
      line["value"] = value;
      break;
    case AnalyticsRecordKind::UserId:
      line["kind"] = "user_id";
      line["value"] = value;
      break;
  }
  return line;
}

}  // namespace sdk
