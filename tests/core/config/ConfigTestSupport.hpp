#pragma once
// Helpers of the configuration asset tests: leaves made from a short list, a scratch folder
// for asset and override files, and the shipped asset's path.

#include "core/config/CommonConfigAsset.hpp"
#include "support/GameHarness.hpp"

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

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-config-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    const auto file = path_ / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::filesystem::path ShippedAsset() {
  return testing_support::GameHarness::DefaultAssetsFolder() / "Config" / "GlobalConfig.json";
}

}  // namespace config_test
