/*
 * Carries a configuration's version and levels behind the IGameConfiguration interface, with no
 * setters, so readers see what the constructor was given.
 */
#pragma once

#include "core/configuration/Models/IGameConfiguration.hpp"

#include <utility>

namespace Configuration {

template <typename TLevelConfigData>
class GameConfiguration final : public IGameConfiguration<TLevelConfigData> {
 public:
  GameConfiguration(std::string version, LevelLookup<TLevelConfigData> levelConfigurations)
      : version_(std::move(version)), levelConfigurations_(std::move(levelConfigurations)) {}

  // Both accessors return references into this object, which must outlive their use.
  const std::string& Version() const override { return version_; }
  const LevelLookup<TLevelConfigData>& LevelConfigurations() const override { return levelConfigurations_; }

 private:
  std::string version_;
  LevelLookup<TLevelConfigData> levelConfigurations_;
};

}  // namespace Configuration
