#include "gameplay/GameplayRegistration.hpp"

#include "gameplay/installers/MainSceneInstaller.hpp"
#include "platform/storage/AtomicFile.hpp"

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace Velmora::Scripts::Game {

GameAssets GameAssets::Load(const std::filesystem::path& assets) {
  GameAssets loaded;
  loaded.settings = std::make_shared<GameSpecificSettings>(
      GameSpecificSettings::Load(assets / "Settings" / "GameSpecificSettings.json"));
  const std::filesystem::path table = assets / "LevelingMode" / "ProgressionConfig.csv";
  std::optional<std::string> text;
  try {
    text = storage::ReadWholeFile(table);
  } catch (const std::exception& e) {
    throw std::runtime_error("cannot read the progression table " + table.string() + ": " + e.what());
  }
  if (!text) throw std::runtime_error("the progression table " + table.string() + " does not exist");
  loaded.progressionConfiguration = std::make_shared<Common::TextAsset>(Common::TextAsset{table.string(), *text});
  return loaded;
}

void RegisterInstallers(di::InstallerRegistry& registry, GameAssets assets) {
  registry.Register("Velmora.Game.MainSceneInstaller", [assets = std::move(assets)] {
    return std::make_unique<Installers::MainSceneInstaller>(assets.settings, assets.progressionConfiguration);
  });
}

}  // namespace Velmora::Scripts::Game
