#include "core/localization/Installers/LocalizationInstallerFromFile.hpp"

#include "core/localization/Installers/LocalizationInstaller.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/scene/SceneManager.hpp"
#include "platform/storage/AtomicFile.hpp"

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
  std::optional<std::string> text;
  try {
    text = storage::ReadWholeFile(path);
  } catch (const std::exception& error) {
    throw std::runtime_error("cannot read the localisation table " + path.string() + ": " + error.what());
  }
  if (!text) throw std::runtime_error("the localisation table " + path.string() + " does not exist");
  return Common::TextAsset{path.string(), std::move(*text)};
}

}  // namespace Localization
