#pragma once
// One level of the game configuration: its 1-based position among the file's levels, its id,
// category id, the game's data for it, and the level that follows it (the last level's next is
// the first, so the levels form a ring).

#include <cstdint>
#include <memory>
#include <string>

namespace Configuration {

template <typename TLevelConfigData>
class ILevelConfiguration;

template <typename TLevelConfigData>
using LevelConfigurationPtr = std::shared_ptr<const ILevelConfiguration<TLevelConfigData>>;

template <typename TLevelConfigData>
class ILevelConfiguration {
 public:
  virtual ~ILevelConfiguration() = default;

  virtual int32_t LevelIndex() const = 0;
  virtual const std::string& Id() const = 0;
  virtual const std::string& CategoryId() const = 0;
  virtual const TLevelConfigData& LevelConfigData() const = 0;

  // The level that follows; null until set, and null once that level is gone (a level does not
  // keep the next one alive: the configuration owns every level).
  virtual LevelConfigurationPtr<TLevelConfigData> NextLevel() const = 0;
  virtual void SetNextLevel(const LevelConfigurationPtr<TLevelConfigData>& next) = 0;
};

}  // namespace Configuration
