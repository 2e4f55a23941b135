#pragma once
// Helpers of the configuration asset tests: leaves made from a short list, a scratch folder
// for asset and override files, and the shipped asset's path.

#include "core/config/CommonConfigAsset.hpp"
#include "support/GameHarness.hpp"

#include "support/ScratchFolder.hpp"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace config_test {

using Common::Configuration::Assets::CommonConfigAsset;

// A leaf whose entries are all texts.
inline std::unique_ptr<CommonConfigAsset> TextLeaf(const std::vector<std::pair<std::string, std::string>>& entries,
                                                   std::string name = "Leaf") {
  std::vector<CommonConfigAsset::KeyValueValueUnion> list;
  for (const auto& [key, text] : entries) {
    CommonConfigAsset::KeyValueValueUnion entry{key};
    entry.value->stringValue = text;
    list.push_back(std::move(entry));
  }
  auto leaf = std::make_unique<CommonConfigAsset>(std::move(list));
  leaf->SetName(std::move(name));
  return leaf;
}

using ScratchFolder = testing_support::ScratchFolder;

inline std::filesystem::path ShippedAsset() {
  return testing_support::GameHarness::DefaultAssetsFolder() / "Config" / "GlobalConfig.json";
}

}  // namespace config_test
