#include "core/localization/Installers/LocalizationInstallerFromFile.hpp"

#include "core/localization/Installers/LocalizationInstaller.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/scene/SceneManager.hpp"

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
  return Common::LoadTextAsset(path, "localisation table");
}

}  // namespace Localization
