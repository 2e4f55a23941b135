/*
 * Reads an address through the localisation manager and lets it out only if it passes a
 * hand-written scheme check.
 */
#include "core/localization/LocalizedAddress.hpp"

#include "platform/log/Log.hpp"

namespace Localization {
namespace {

// Plain ASCII ranges keep the result independent of the C locale.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool LocalizedAddress::IsAbsolute(std::string_view address) {
  if (address.empty() || !IsLetter(address.front())) return false;
  for (std::size_t i = 1; i < address.size(); ++i) {
    const char c = address[i];
    // The first colon decides: "https:" is refused because nothing follows it, while "market:x"
    // passes.
    if (c == ':') return i + 1 < address.size();
    if (!IsLetter(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return false;
}

std::optional<std::string> LocalizedAddress::Get(ILocalizationManager& localization, std::string_view key,
                                                 std::string_view fallbackAddress) {
  std::string address = localization.Get(key, fallbackAddress);
  // Get returns a stored empty text as it is, so the fallback has to be applied again here.
  if (address.empty()) address = std::string(fallbackAddress);
  if (IsAbsolute(address)) return address;
  logging::Warning("The localised address \"{}\" is missing or not an absolute address; nothing is opened", key);
  return std::nullopt;
}

}  // namespace Localization
