/*
 * Takes ownership of a group of assets that point at each other, checks that the bound one is
 * among them, and finds assets by name.
 */
#include "core/config/ConfigAssetFile.hpp"

#include "core/config/CommonConfigAsset.hpp"

#include <algorithm>
#include <stdexcept>

namespace Common::Configuration::Assets {

ConfigAssetFile::ConfigAssetFile(std::vector<std::unique_ptr<AbstractConfigAsset>> assets, AbstractConfigAsset* config)
    : assets_(std::move(assets)), config_(config) {
  // The check reads the members because the `assets` parameter has already been moved from.
  const bool owned =
      std::any_of(assets_.begin(), assets_.end(), [&](const auto& asset) { return asset.get() == config_; });
  if (config_ == nullptr || !owned)
    throw std::invalid_argument("the bound config asset must be one of the file's assets");
}

std::shared_ptr<ConfigAssetFile> ConfigAssetFile::Empty() {
  auto leaf = std::make_unique<CommonConfigAsset>();
  leaf->SetName("EmptyConfig");
  // The plain pointer is taken before the move; moving a unique_ptr leaves the asset at the same
  // address.
  AbstractConfigAsset* config = leaf.get();
  std::vector<std::unique_ptr<AbstractConfigAsset>> assets;
  assets.push_back(std::move(leaf));
  return std::make_shared<ConfigAssetFile>(std::move(assets), config);
}

AbstractConfigAsset* ConfigAssetFile::Find(std::string_view name) const {
  for (const auto& asset : assets_)
    if (asset->Name() == name) return asset.get();
  return nullptr;
}

}  // namespace Common::Configuration::Assets
