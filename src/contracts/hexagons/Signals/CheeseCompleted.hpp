#pragma once
// Published by a hexagon each time its six slots are filled. Carries nothing.

namespace Velmora::Scripts::Hexagons {

struct CheeseCompleted {
  friend bool operator==(const CheeseCompleted&, const CheeseCompleted&) = default;
};

}  // namespace Velmora::Scripts::Hexagons
