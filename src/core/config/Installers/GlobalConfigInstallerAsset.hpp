#pragma once
// GlobalConfigInstallerAsset: binds AbstractConfigAsset to the configuration of the
// application, the `config` asset of the configuration file. Scenes list it by its registry
// name; every scene gets the same asset, so what one scene sets stays for the next until the
// program ends.
//
//   auto config = Common::Configuration::Assets::LoadConfigAsset(assets / "Config/GlobalConfig.json", overrides);
//   Common::Configuration::Assets::GlobalConfigInstallerAsset::Register(installerRegistry, config);

#include "core/config/ConfigAssetFile.hpp"
#include "platform/di/Installer.hpp"

#include <memory>

namespace di {
class InstallerRegistry;
}

namespace Common::Configuration::Assets {

class GlobalConfigInstallerAsset final : public di::Installer {
 public:
  static constexpr const char* kRegistryName = "Common.GlobalConfigInstallerAsset";

  // `file` may be null; InstallBindings then fails with ArgumentNullException("config").
  explicit GlobalConfigInstallerAsset(std::shared_ptr<const ConfigAssetFile> file);

  // Registers under kRegistryName an installer that binds `file`'s config asset.
  static void Register(di::InstallerRegistry& registry, const std::shared_ptr<const ConfigAssetFile>& file);

  void InstallBindings(di::DiContainer& container) override;

  // The asset bound; nullptr without a file.
  AbstractConfigAsset* config = nullptr;

 private:
  std::shared_ptr<const ConfigAssetFile> file_;  // keeps `config` alive
};

}  // namespace Common::Configuration::Assets
