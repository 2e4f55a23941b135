#pragma once
// Published by a hexagon for every ball that enters one of its capture slots.

#include <cstdint>

namespace Velmora::Scripts::Hexagons {

struct BallCaptured {
  // 1 for the ball that closes a slot; 2, 3, ... for the bonus balls that enter it afterwards.
  int32_t CapturedIndex = 0;
  // The slot's multiplier, 1 to 5.
  int32_t ScoreAreaMultiplier = 1;

  friend bool operator==(const BallCaptured&, const BallCaptured&) = default;
};

}  // namespace Velmora::Scripts::Hexagons
