#pragma once
// Makes the game's own installers known to scene files.

#include "core/text/TextAsset.hpp"
#include "gameplay/settings/GameSpecificSettings.hpp"
#include "platform/di/InstallerRegistry.hpp"

#include <filesystem>
#include <memory>

namespace Velmora::Scripts::Game {

// The game's two authored assets under `assets`, read and checked once: the settings object
// and the progression table. GameSettingsError, ProgressionTableError or std::runtime_error,
// naming the file and the field or line, when one cannot be read or used.
struct GameAssets {
  std::shared_ptr<const GameSpecificSettings> settings;
  std::shared_ptr<Common::TextAsset> progressionConfiguration;

  static GameAssets Load(const std::filesystem::path& assets);
};

// The composition root binds `assets`.
void RegisterInstallers(di::InstallerRegistry& registry, GameAssets assets);

}  // namespace Velmora::Scripts::Game
