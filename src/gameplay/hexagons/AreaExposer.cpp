// PLACEHOLDER of the board base branch, replaced as a whole by the hexagon work; never lands.
#include "gameplay/hexagons/AreaExposer.hpp"

namespace Velmora::Scripts::Hexagons {
void AreaExposer::ReadFields(const nlohmann::json&) {}
void AreaExposer::Awake() {}
}  // namespace Velmora::Scripts::Hexagons
