#pragma once
// Makes the game's own scene components known to scene files.

#include "platform/engine/ComponentRegistry.hpp"

namespace Velmora::Scripts::Game {

void RegisterComponents(engine::ComponentRegistry& registry);

}  // namespace Velmora::Scripts::Game
