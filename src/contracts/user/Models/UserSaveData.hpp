#pragma once
// The player's per-level save: an entry for every level played to its end, in the order the
// entries were first made, and the id of the last level won for the first time ("" when none).
//
// One save object is shared by every save stream (UserSaveDataPtr): results are applied to it
// in place, and each stream hands out that same object.

#include "contracts/user/Models/LevelSaveData.hpp"
#include "core/collections/OrderedMap.hpp"

#include <memory>
#include <string>
#include <utility>

namespace User {

template <typename TLevelSaveData>
using LevelSaveDataMap = Common::Collections::OrderedMap<std::string, LevelSaveData<TLevelSaveData>>;

template <typename TLevelSaveData>
class UserSaveData {
 public:
  std::string LastCompletedLevelId;
  LevelSaveDataMap<TLevelSaveData> LevelSaveData;

  UserSaveData() = default;
  explicit UserSaveData(LevelSaveDataMap<TLevelSaveData> levelSaveData) : LevelSaveData(std::move(levelSaveData)) {}
  UserSaveData(LevelSaveDataMap<TLevelSaveData> levelSaveData, std::string lastCompletedLevelId)
      : LastCompletedLevelId(std::move(lastCompletedLevelId)), LevelSaveData(std::move(levelSaveData)) {}

  // No entry and no last completed level.
  static UserSaveData CreateDefault() { return UserSaveData(LevelSaveDataMap<TLevelSaveData>(), ""); }
};

template <typename TLevelSaveData>
using UserSaveDataPtr = std::shared_ptr<UserSaveData<TLevelSaveData>>;

}  // namespace User
