#pragma once
// How a played level ended, as the save file stores it (its number). The four wins count the
// stars earned; Lose, Locked and Started are not wins.

#include "core/text/EnumTraits.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace Transitions {

enum class UserLevelStatus : int32_t {
  Win1Star = 1,
  Win2Stars = 2,
  Win3Stars = 3,
  WinPerfect = 4,
  Lose = 5,
  Locked = 6,
  Started = 7,
};

}  // namespace Transitions

template <>
struct Common::EnumTraits<Transitions::UserLevelStatus> {
  using E = Transitions::UserLevelStatus;
  static constexpr std::array<std::pair<E, std::string_view>, 7> names{{
      {E::Win1Star, "Win1Star"},
      {E::Win2Stars, "Win2Stars"},
      {E::Win3Stars, "Win3Stars"},
      {E::WinPerfect, "WinPerfect"},
      {E::Lose, "Lose"},
      {E::Locked, "Locked"},
      {E::Started, "Started"},
  }};
};
