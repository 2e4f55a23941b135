#pragma once
// The game's "{0}" texts: a format text whose items {index[,alignment][:format]} are replaced by
// the arguments.
//
//   CompositeFormat("{0} of {1}", {"3", "5"})   -> "3 of 5"
//   CompositeFormat("[{0,4}][{0,-4}]", {"ab"})  -> "[  ab][ab  ]"  (alignment pads with spaces,
//                                                  counted in characters, never truncates)
//   CompositeFormat("{{literal}}", {})          -> "{literal}"
//
// Every argument is already a text, so the ":format" part of an item is read and checked but
// changes nothing (a format shapes numbers and dates, never a text). Spaces may follow the
// index and surround the comma and the alignment. A malformed item, a lone "{" or "}", or an
// index with no argument raises Common::FormatException.

#include "core/exceptions/Exceptions.hpp"
#include "core/text/ToText.hpp"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Common {

std::string CompositeFormat(std::string_view format, std::span<const std::string> arguments);

inline std::string CompositeFormat(std::string_view format, const std::vector<std::string>& arguments) {
  return CompositeFormat(format, std::span<const std::string>(arguments));
}

// The arguments are turned into texts with ToText first.
template <typename... Args>
std::string Format(std::string_view format, const Args&... arguments) {
  const std::vector<std::string> texts{ToText(arguments)...};
  return CompositeFormat(format, std::span<const std::string>(texts));
}

}  // namespace Common
