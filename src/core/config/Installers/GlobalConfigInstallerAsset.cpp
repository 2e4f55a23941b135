/*
 * Hands the configuration file's main asset to a scene's container, and ties the file's lifetime
 * to the registered factory and to each installer it makes.
 */
#include "core/config/Installers/GlobalConfigInstallerAsset.hpp"

#include "core/exceptions/Exceptions.hpp"
#include "platform/di/DiContainer.hpp"
#include "platform/di/InstallerRegistry.hpp"

namespace Common::Configuration::Assets {

// `config` is declared before `file_`, so it is set first, while `file` still holds its pointer;
// the move then empties `file`.
GlobalConfigInstallerAsset::GlobalConfigInstallerAsset(std::shared_ptr<const ConfigAssetFile> file)
    : config(file ? &file->Config() : nullptr), file_(std::move(file)) {}

void GlobalConfigInstallerAsset::Register(di::InstallerRegistry& registry,
                                          const std::shared_ptr<const ConfigAssetFile>& file) {
  registry.Register(kRegistryName, [file] { return std::make_unique<GlobalConfigInstallerAsset>(file); });
}

void GlobalConfigInstallerAsset::InstallBindings(di::DiContainer& container) {
  if (config == nullptr) throw ArgumentNullException("config");
  container.BindInstance(*config, di::Interfaces<>{}, {.bindSelf = true});
}

}  // namespace Common::Configuration::Assets
