#include "core/localization/LocalizationRegistration.hpp"

#include "core/localization/Installers/LocalizationInstaller.hpp"
#include "core/localization/Installers/LocalizationInstallerFromFile.hpp"
#include "platform/di/InstallerRegistry.hpp"

#include <memory>
#include <utility>

namespace Localization {

void RegisterInstallers(di::InstallerRegistry& registry) {
  registry.Register("Localization.LocalizationInstallerFromFile",
                    [] { return std::make_unique<LocalizationInstallerFromFile>(); });
  registry.Register("Localization.LocalizationInstaller", [] { return std::make_unique<LocalizationInstaller>(); });
}

void RegisterInstallers(di::InstallerRegistry& registry, const std::filesystem::path& assetsFolder) {
  Common::TextAsset table = LocalizationInstallerFromFile::LoadTextAsset(assetsFolder / "Localization" /
                                                                         LocalizationInstallerFromFile::kDefaultFile);
  registry.Register("Localization.LocalizationInstallerFromFile",
                    [table = std::move(table)] { return std::make_unique<LocalizationInstallerFromFile>(table); });
  registry.Register("Localization.LocalizationInstaller", [] { return std::make_unique<LocalizationInstaller>(); });
}

}  // namespace Localization
