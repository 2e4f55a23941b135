/*
 * Offers two ways to register the same installer name: one factory leaves the file to be read at
 * installation, the other hands out a table read beforehand.
 */
#include "core/localization/LocalizationRegistration.hpp"

#include "core/localization/Installers/LocalizationInstallerFromFile.hpp"
#include "platform/di/InstallerRegistry.hpp"

#include <memory>
#include <utility>

namespace Localization {

void RegisterInstallers(di::InstallerRegistry& registry) {
  registry.Register(LocalizationInstallerFromFile::kRegistryName,
                    [] { return std::make_unique<LocalizationInstallerFromFile>(); });
}

void RegisterInstallers(di::InstallerRegistry& registry, const std::filesystem::path& assetsFolder) {
  Common::TextAsset table = LocalizationInstallerFromFile::LoadTextAsset(assetsFolder / "Localization" /
                                                                         LocalizationInstallerFromFile::kDefaultFile);
  // The lambda owns the table and copies it into each installer it makes, so the factory can run
  // repeatedly and those installers never go back to the file.
  registry.Register(LocalizationInstallerFromFile::kRegistryName,
                    [table = std::move(table)] { return std::make_unique<LocalizationInstallerFromFile>(table); });
}

}  // namespace Localization
