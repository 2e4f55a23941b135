/*
 * Converts a stored value to the kind a caller asks for. Each Try method first answers for an
 * absent entry with that kind's zero value, then tests which alternative the variant holds, and
 * returns nullopt when no faithful reading exists. Texts go through ParseWhole for numbers and
 * Lower for bools.
 */
#include "platform/sdk/remote_config/RemoteValue.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace sdk {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char above 127 may have.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
  T value{};
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  if (begin != end && *begin == '+') {
    ++begin;  // from_chars takes no plus sign; a sign after it is not a number
    if (begin != end && *begin == '-') return std::nullopt;
  }
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  // All the text must be used up: "12" gives 12, but "12px" stops at 'p' and gives nothing, as do
  // an empty text and an out-of-range number.
  if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> ConfigValue::TryString() const {
  if (!value_) return std::string();
  return std::visit(
      [](const auto& v) -> std::optional<std::string> {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, bool>)
          return std::string(v ? "true" : "false");
        else if constexpr (std::is_same_v<V, std::string>)
          return v;
        else
          return fmt::format("{}", v);
      },
      *value_);
}

std::optional<int64_t> ConfigValue::TryLong() const {
  if (!value_) return int64_t{0};
  if (const auto* i = std::get_if<int64_t>(&*value_)) return *i;
  if (const auto* d = std::get_if<double>(&*value_)) {
    // Whole numbers inside the 64-bit range only; 2^63 itself is outside.
    if (!std::isfinite(*d) || std::trunc(*d) != *d || *d < -9223372036854775808.0 || *d >= 9223372036854775808.0)
      return std::nullopt;
    // The checks above must come first, since casting an out-of-range double is undefined; 3.0
    // becomes 3, while 3.5 has already returned.
    return static_cast<int64_t>(*d);
  }
  if (const auto* s = std::get_if<std::string>(&*value_)) return ParseWhole<int64_t>(*s);
  return std::nullopt;
}

std::optional<double> ConfigValue::TryDouble() const {
  if (!value_) return 0.0;
  if (const auto* i = std::get_if<int64_t>(&*value_)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&*value_)) return *d;
  if (const auto* s = std::get_if<std::string>(&*value_)) {
    auto parsed = ParseWhole<double>(*s);
    // from_chars also accepts "inf" and "nan", so a text naming either is turned away here.
    if (parsed && !std::isfinite(*parsed)) return std::nullopt;
    return parsed;
  }
  return std::nullopt;
}

std::optional<bool> ConfigValue::TryBool() const {
  if (!value_) return false;
  if (const auto* b = std::get_if<bool>(&*value_)) return *b;
  if (const auto* i = std::get_if<int64_t>(&*value_)) {
    if (*i == 0 || *i == 1) return *i == 1;
    return std::nullopt;
  }
  if (const auto* s = std::get_if<std::string>(&*value_)) {
    const std::string text = Lower(*s);
    if (text == "true" || text == "yes" || text == "on" || text == "1") return true;
    if (text == "false" || text == "no" || text == "off" || text == "0" || text.empty()) return false;
  }
  // Doubles end here too: 1.0 gives no bool although the integer 1 does.
  return std::nullopt;
}

}  // namespace sdk
