#pragma once
// Makes the game's own installers known to scene files.

#include "platform/di/InstallerRegistry.hpp"

namespace Velmora::Scripts::Game {

void RegisterInstallers(di::InstallerRegistry& registry);

}  // namespace Velmora::Scripts::Game
