/*
 * Looks up one text in the configuration asset and turns both an absent key and a standard
 * exception during the read into a warning and an empty string.
 */
#include "gameplay/ads/Helpers/AdAppKeyHelper.hpp"

#include "platform/log/Log.hpp"

#include <exception>

namespace Velmora::Scripts::Ad {

std::string AdAppKeyHelper::ReadAppKey(const Common::Configuration::Assets::AbstractConfigAsset& config,
                                       const std::string& key) {
  // Tested first so that an absent key gets its own warning, apart from one whose read throws.
  if (!config.HasKey(key)) {
    logging::Warning("Ads: the configuration has no key {}; the ad service starts without it", key);
    return {};
  }
  try {
    return config.GetString(key);
  } catch (const std::exception& e) {
    // The asset's texts name keys and assets only, never a value.
    logging::Warning("Ads: the configuration key {} cannot be read ({}); the ad service starts without it", key,
                     e.what());
    return {};
  }
}

}  // namespace Velmora::Scripts::Ad
