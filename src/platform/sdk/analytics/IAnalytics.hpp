#pragma once
// IAnalytics: the analytics service — events with named parameters, user properties and the
// user id. Nothing is answered; every call is fire-and-forget on the main thread.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace sdk {

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, int64_t, double> value;

  AnalyticsParameter(std::string parameterName, std::string text)
      : name(std::move(parameterName)), value(std::move(text)) {}
  AnalyticsParameter(std::string parameterName, const char* text)
      : name(std::move(parameterName)), value(std::string(text)) {}
  // Any integer is sent as a 64-bit integer (sign-extended), any floating-point value as a double.
  template <std::integral T>
  requires(!std::same_as<T, bool>) AnalyticsParameter(std::string parameterName, T number)
      : name(std::move(parameterName)), value(static_cast<int64_t>(number)) {
    static_assert(sizeof(T) < sizeof(int64_t) || std::is_signed_v<T>, "an unsigned 64-bit value may not fit");
  }
  template <std::floating_point T>
  AnalyticsParameter(std::string parameterName, T number)
      : name(std::move(parameterName)), value(static_cast<double>(number)) {}

  bool operator==(const AnalyticsParameter&) const = default;
};

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;

  virtual void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
  virtual void SetUserId(std::string_view userId) = 0;
};

}  // namespace sdk
