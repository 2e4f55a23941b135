#include "core/localization/Installers/LocalizationInstallerFromFile.hpp"

#include "core/localization/Installers/LocalizationInstaller.hpp"
#include "core/localization/Services/LocalizationManager.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/scene/SceneManager.hpp"

#include <exception>
#include <stdexcept>

namespace Localization {

void LocalizationInstallerFromFile::InstallBindings(di::DiContainer& container) {
  if (!asset_) {
    std::filesystem::path path = localizationFile;
    if (path.is_relative()) path = engine::Runtime::Current().sceneManager().AssetsFolder() / "Localization" / path;
    asset_ = LoadTextAsset(path);
  }
  container.BindInstance(*asset_, di::Interfaces<>{}, {.bindSelf = true, .id = kTextAssetId});
  container.Install<LocalizationInstaller>();
}

Common::TextAsset LocalizationInstallerFromFile::LoadTextAsset(const std::filesystem::path& path) {
  Common::TextAsset asset = Common::LoadTextAsset(path, "localisation table");
  // Read once aside, as the start-up will read it: a table that cannot be loaded is refused
  // here, with its file and line, instead of leaving the start-up waiting for texts that never
  // come.
  try {
    LocalizationManager().LoadFromString(asset.text);
  } catch (const std::exception& error) {
    throw std::runtime_error("the localisation table " + asset.name + " cannot be loaded: " + error.what());
  }
  return asset;
}

}  // namespace Localization
