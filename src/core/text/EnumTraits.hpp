#pragma once
// Names of enumerators, for the enumerations the game prints.
//
// Specialise EnumTraits<E> with a `names` table of {value, "Name"} pairs. EnumName prints a
// value missing from the table (a stored or cast integer) as its decimal number.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Common {

template <typename E>
struct EnumTraits;  // static constexpr std::array<std::pair<E, std::string_view>, N> names{...};

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumTraits<E>::names;
};

template <NamedEnum E>
std::string EnumName(E value) {
  for (const auto& [v, name] : EnumTraits<E>::names)
    if (v == value) return std::string(name);
  return std::to_string(static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(value)));
}

template <NamedEnum E>
std::optional<E> EnumParse(std::string_view text) {
  for (const auto& [v, name] : EnumTraits<E>::names)
    if (name == text) return v;
  return std::nullopt;
}

}  // namespace Common
