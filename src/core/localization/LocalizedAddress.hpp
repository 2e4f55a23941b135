#pragma once
// An address (a web page, a store page) kept as a localised text, checked before anything opens
// it: only an absolute address, one that starts with a scheme ("https:", "market:", ...), is
// given out. A key the table lacks reads as the key itself, which has no scheme, so a missing
// key and a value that is no address are refused alike, logged by the key's name (the value is
// not logged).

#include "core/localization/Contracts/ILocalizationManager.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace Localization {

class LocalizedAddress {
 public:
  // The text of `key`; an empty text, or a key the table lacks, reads `fallbackAddress` (when
  // not empty). std::nullopt, with a warning naming the key, when the result is no absolute
  // address.
  static std::optional<std::string> Get(ILocalizationManager& localization, std::string_view key,
                                        std::string_view fallbackAddress = {});

  // Whether `address` starts with a scheme (a letter, then letters, digits, '+', '-' or '.',
  // then ':') followed by something.
  static bool IsAbsolute(std::string_view address);
};

}  // namespace Localization
