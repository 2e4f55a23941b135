#pragma once
// Reads an ad app key from the configuration asset. A key that is missing or cannot be read as
// a text gives an empty key, logged by the key's name only (the value is a secret), so the ad
// service starts without ads instead of failing the scene.

#include "core/config/AbstractConfigAsset.hpp"

#include <string>

namespace Velmora::Scripts::Ad {

struct AdAppKeyHelper {
  static std::string ReadAppKey(const Common::Configuration::Assets::AbstractConfigAsset& config,
                                const std::string& key);
};

}  // namespace Velmora::Scripts::Ad
