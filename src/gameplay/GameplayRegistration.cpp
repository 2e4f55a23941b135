#include "gameplay/GameplayRegistration.hpp"

#include "gameplay/installers/MainSceneInstaller.hpp"
#include "gameplay/leveling/Controllers/ProgressionController.hpp"

#include <memory>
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
  return loaded;
}

void RegisterInstallers(di::InstallerRegistry& registry, GameAssets assets) {
  registry.Register("Velmora.Game.MainSceneInstaller", [assets = std::move(assets)] {
    return std::make_unique<Installers::MainSceneInstaller>(assets.settings, assets.progressionConfiguration);
  });
}

}  // namespace Velmora::Scripts::Game
