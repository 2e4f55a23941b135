#include "gameplay/GameplayRegistration.hpp"

#include "gameplay/installers/MainSceneInstaller.hpp"

#include <memory>
#include <utility>

namespace Velmora::Scripts::Game {

GameAssets GameAssets::Load(const std::filesystem::path& assets) {
  GameAssets loaded;
  loaded.settings = std::make_shared<GameSpecificSettings>(
      GameSpecificSettings::Load(assets / "Settings" / "GameSpecificSettings.json"));
  loaded.progressionConfiguration = std::make_shared<Common::TextAsset>(
      Common::LoadTextAsset(assets / "LevelingMode" / "ProgressionConfig.csv", "progression table"));
  return loaded;
}

void RegisterInstallers(di::InstallerRegistry& registry, GameAssets assets) {
  registry.Register(Installers::MainSceneInstaller::kRegistryName, [assets = std::move(assets)] {
    return std::make_unique<Installers::MainSceneInstaller>(assets.settings, assets.progressionConfiguration);
  });
}

}  // namespace Velmora::Scripts::Game
