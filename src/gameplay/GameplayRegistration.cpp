#include "gameplay/GameplayRegistration.hpp"

#include "core/configuration/Models/ConfigPaths.hpp"
#include "core/configuration/Streams/GameConfigurationFromJsonStream.hpp"
#include "gameplay/installers/GameLogicSceneInstaller.hpp"
#include "gameplay/installers/MainSceneInstaller.hpp"
#include "gameplay/leveling/Controllers/ProgressionController.hpp"
#include "platform/storage/AtomicFile.hpp"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace Velmora::Scripts::Game {

GameAssets GameAssets::Load(const std::filesystem::path& assets) {
  GameAssets loaded;
  const std::filesystem::path settingsFile = assets / "Settings" / "GameSpecificSettings.json";
  auto settings = std::make_shared<GameSpecificSettings>(GameSpecificSettings::Load(settingsFile));
  loaded.progressionConfiguration = std::make_shared<Common::TextAsset>(
      Common::LoadTextAsset(assets / "LevelingMode" / "ProgressionConfig.csv", "progression table"));
  // Checked here, not when the main scene starts: a table that cannot be used stops the start.
  const auto levels = LevelingMode::ProgressionController::ParseTable(*loaded.progressionConfiguration);
  settings->CheckReferences(assets, static_cast<int32_t>(levels.size()), settingsFile.string());
  loaded.settings = std::move(settings);
  // The game configuration is read again by the main scene; checking it here means a damaged
  // file stops the start naming its place, instead of leaving the splash menu with no level.
  const std::filesystem::path configurationFile = assets / User::ConfigPaths::GameConfigurationFile;
  const std::optional<std::string> configuration = storage::ReadWholeFile(configurationFile);
  if (!configuration) throw std::runtime_error(configurationFile.string() + ": the game configuration is missing");
  Configuration::GameConfigurationFromJsonStream<int32_t>::ParseJson(*configuration, configurationFile.string());
  return loaded;
}

void RegisterInstallers(di::InstallerRegistry& registry, GameAssets assets) {
  registry.Register(Installers::MainSceneInstaller::kRegistryName, [assets = std::move(assets)] {
    return std::make_unique<Installers::MainSceneInstaller>(assets.settings, assets.progressionConfiguration);
  });
  registry.Register(Installers::GameLogicSceneInstaller::kRegistryName,
                    [] { return std::make_unique<Installers::GameLogicSceneInstaller>(); });
}

}  // namespace Velmora::Scripts::Game
