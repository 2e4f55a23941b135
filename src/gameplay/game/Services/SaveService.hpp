#pragma once
// This game's save policy: a level keeps its best final score. The result data is the final
// score itself, and a stored score is replaced only by a strictly higher one.

#include "core/configuration/Models/LevelDataTypes.hpp"
#include "platform/di/Interfaces.hpp"
#include "screen_flow/transitions/Services/ISaveService.hpp"

namespace Velmora::Scripts::Game {

class SaveService final
    : public Transitions::ISaveService<Configuration::GameLevelResultData, Configuration::GameLevelSaveData> {
 public:
  using Contracts =
      di::Interfaces<Transitions::ISaveService<Configuration::GameLevelResultData, Configuration::GameLevelSaveData>>;

  Configuration::GameLevelSaveData ConvertToSaveData(const Configuration::GameLevelResultData& resultData) override {
    return resultData;
  }
  bool ReplaceSaveData(const Configuration::GameLevelSaveData& oldSave,
                       const Configuration::GameLevelSaveData& newSave) override {
    return oldSave < newSave;
  }
};

}  // namespace Velmora::Scripts::Game
