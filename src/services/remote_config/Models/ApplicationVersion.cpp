/*
 * Turns dotted version text into four comparable integers, or nothing if any part is malformed.
 * Parse cuts the text at the dots and hands each piece to ParseComponent.
 */
#include "services/remote_config/Models/ApplicationVersion.hpp"

#include <array>
#include <limits>

namespace PluginsAdditions::FirebaseAdditions::RemoteConfig {
namespace {

std::optional<int32_t> ParseComponent(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Checking after each digit also keeps the 64-bit sum from overflowing on long input;
    // 2147483648 is refused at its tenth digit.
    if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

}  // namespace

std::optional<ApplicationVersion> ApplicationVersion::Parse(std::string_view text) {
  std::array<int32_t, 4> parts{0, 0, -1, -1};
  std::size_t count = 0;
  std::size_t start = 0;
  while (true) {
    // Stops "1.2.3.4.5" before a fifth write past the array.
    if (count == parts.size()) return std::nullopt;
    const std::size_t dot = text.find('.', start);
    const std::string_view piece =
        text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    const std::optional<int32_t> value = ParseComponent(piece);
    if (!value) return std::nullopt;
    parts[count++] = *value;
    if (dot == std::string_view::npos) break;
    // After a trailing dot, as in "1.2.", the next piece is empty and ParseComponent refuses it.
    start = dot + 1;
  }
  if (count < 2) return std::nullopt;
  return ApplicationVersion{parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace PluginsAdditions::FirebaseAdditions::RemoteConfig
