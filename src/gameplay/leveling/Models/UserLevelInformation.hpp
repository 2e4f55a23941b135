#pragma once
// One experience level of the progression table: its 0-based row, its id, the experience range
// it covers and how many of the board's slots carry each multiplier while the player is at it.

#include <cstdint>
#include <string>

namespace Velmora::Scripts::LevelingMode {

struct UserLevelInformation {
  int32_t Index = -1;
  std::string Id;
  int32_t XPAmountStart = -1;
  int32_t XPAmountEnd = -1;  // the next row's start - 1; INT32_MAX for the last row
  int32_t NumMultiplierX2 = 0;
  int32_t NumMultiplierX3 = 0;
  int32_t NumMultiplierX4 = 0;
  int32_t NumMultiplierX5 = 0;

  UserLevelInformation() = default;
  UserLevelInformation(int32_t index, std::string id, int32_t xpAmountStart, int32_t xpAmountEnd,
                       int32_t numMultiplierX2, int32_t numMultiplierX3, int32_t numMultiplierX4,
                       int32_t numMultiplierX5)
      : Index(index),
        Id(std::move(id)),
        XPAmountStart(xpAmountStart),
        XPAmountEnd(xpAmountEnd),
        NumMultiplierX2(numMultiplierX2),
        NumMultiplierX3(numMultiplierX3),
        NumMultiplierX4(numMultiplierX4),
        NumMultiplierX5(numMultiplierX5) {}

  friend bool operator==(const UserLevelInformation&, const UserLevelInformation&) = default;
};

}  // namespace Velmora::Scripts::LevelingMode
