#pragma once
// A level about to start: its configuration and the save's entry for it, empty when the level
// has never been saved. The entry is a copy taken when the level loads.

#include "contracts/user/Models/LevelSaveData.hpp"
#include "core/configuration/Models/ILevelConfiguration.hpp"
#include "core/optional/Optional.hpp"

#include <utility>

namespace Transitions {

template <typename TLevelConfigData, typename TLevelSaveData>
struct LoadedLevelData {
  Configuration::LevelConfigurationPtr<TLevelConfigData> LevelConfiguration;
  Common::Optional::Optional<User::LevelSaveData<TLevelSaveData>> LevelSaveData;

  LoadedLevelData() = default;
  LoadedLevelData(Configuration::LevelConfigurationPtr<TLevelConfigData> levelConfiguration,
                  Common::Optional::Optional<User::LevelSaveData<TLevelSaveData>> levelSaveData)
      : LevelConfiguration(std::move(levelConfiguration)), LevelSaveData(std::move(levelSaveData)) {}
};

}  // namespace Transitions
