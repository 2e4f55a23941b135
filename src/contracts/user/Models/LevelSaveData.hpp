#pragma once
// The save's entry for one level: the status of the result that made it and the level's save
// value (the best final score in this game).

#include "contracts/transitions/Models/UserLevelStatus.hpp"

#include <utility>

namespace User {

template <typename TLevelSaveData>
struct LevelSaveData {
  Transitions::UserLevelStatus LevelStatus = Transitions::UserLevelStatus::Lose;
  TLevelSaveData SaveData{};

  // For containers and absent optionals; every entry the game makes gives both values.
  LevelSaveData() = default;
  LevelSaveData(Transitions::UserLevelStatus levelStatus, TLevelSaveData saveData)
      : LevelStatus(levelStatus), SaveData(std::move(saveData)) {}

  friend bool operator==(const LevelSaveData&, const LevelSaveData&) = default;
};

}  // namespace User
