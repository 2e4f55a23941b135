#pragma once
// The game configuration: the configuration's version and its levels by id, enumerated in file
// order. Built once when the file is read and never changed afterwards; shared by every reader.

#include "core/collections/OrderedMap.hpp"
#include "core/configuration/Models/ILevelConfiguration.hpp"

#include <memory>
#include <string>

namespace Configuration {

template <typename TLevelConfigData>
class IGameConfiguration;

template <typename TLevelConfigData>
using GameConfigurationPtr = std::shared_ptr<const IGameConfiguration<TLevelConfigData>>;

template <typename TLevelConfigData>
using LevelLookup = Common::Collections::OrderedMap<std::string, LevelConfigurationPtr<TLevelConfigData>>;

template <typename TLevelConfigData>
class IGameConfiguration {
 public:
  virtual ~IGameConfiguration() = default;

  virtual const std::string& Version() const = 0;
  // Level id -> level; the first entry is the first level of the file.
  virtual const LevelLookup<TLevelConfigData>& LevelConfigurations() const = 0;
};

}  // namespace Configuration
