#pragma once
// The game's rewarded-video sources: what a rewarded show was asked for. The only one is the
// second chance at the end of a game.

#include "core/text/EnumTraits.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace Velmora::Scripts::Ad {

enum class RewardedAdSourceType : int32_t {
  InGameRewardedSecondChance = 0,
};

}  // namespace Velmora::Scripts::Ad

template <>
struct Common::EnumTraits<Velmora::Scripts::Ad::RewardedAdSourceType> {
  using E = Velmora::Scripts::Ad::RewardedAdSourceType;
  static constexpr std::array<std::pair<E, std::string_view>, 1> names{{
      {E::InGameRewardedSecondChance, "InGameRewardedSecondChance"},
  }};
};
