#pragma once
// Makes the game's own installers known to scene files.

#include "gameplay/settings/GameSpecificSettings.hpp"
#include "platform/di/InstallerRegistry.hpp"

#include <memory>

namespace Velmora::Scripts::Game {

// `settings` is the game's authored settings object, bound by the composition root.
void RegisterInstallers(di::InstallerRegistry& registry, std::shared_ptr<GameSpecificSettings> settings);

}  // namespace Velmora::Scripts::Game
