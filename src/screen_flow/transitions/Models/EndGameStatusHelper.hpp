#pragma once
// Whether a level status is a win. A status read from a save file can hold any integer; only
// the four win values count.

#include "contracts/transitions/Models/UserLevelStatus.hpp"

namespace Transitions {

struct EndGameStatusHelper {
  static constexpr bool IsWinningStatus(UserLevelStatus status) {
    const auto value = static_cast<int32_t>(status);
    return value >= static_cast<int32_t>(UserLevelStatus::Win1Star) &&
           value <= static_cast<int32_t>(UserLevelStatus::WinPerfect);
  }
};

}  // namespace Transitions
