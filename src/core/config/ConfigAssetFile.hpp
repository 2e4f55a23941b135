#pragma once
// ConfigAssetFile: the configuration assets of one file, owned together, and the one that the
// file's installer binds (Config()). Assets refer to each other by plain pointers, so they live
// and die together; share the file with std::shared_ptr for as long as any asset is in use.

#include "core/config/AbstractConfigAsset.hpp"

#include <memory>
#include <string_view>
#include <vector>

namespace Common::Configuration::Assets {

class ConfigAssetFile {
 public:
  // `config` must be one of `assets` (std::invalid_argument otherwise).
  ConfigAssetFile(std::vector<std::unique_ptr<AbstractConfigAsset>> assets, AbstractConfigAsset* config);
  ConfigAssetFile(const ConfigAssetFile&) = delete;
  ConfigAssetFile& operator=(const ConfigAssetFile&) = delete;

  // A configuration without entries: one leaf with no authored list, so every read fails with
  // the key-not-found error. What the program runs with when its file cannot be used.
  static std::shared_ptr<ConfigAssetFile> Empty();

  AbstractConfigAsset& Config() const { return *config_; }
  // The asset of that name, or nullptr.
  AbstractConfigAsset* Find(std::string_view name) const;
  const std::vector<std::unique_ptr<AbstractConfigAsset>>& Assets() const { return assets_; }

 private:
  std::vector<std::unique_ptr<AbstractConfigAsset>> assets_;
  AbstractConfigAsset* config_;
};

}  // namespace Common::Configuration::Assets
