#pragma once
// The game's save policy: the value a result stores for its level, and whether a new value
// replaces the one already stored (asked only when the level already has an entry).

namespace Transitions {

template <typename TLevelResultData, typename TLevelSaveData>
class ISaveService {
 public:
  virtual ~ISaveService() = default;
  virtual TLevelSaveData ConvertToSaveData(const TLevelResultData& resultData) = 0;
  virtual bool ReplaceSaveData(const TLevelSaveData& oldSave, const TLevelSaveData& newSave) = 0;
};

}  // namespace Transitions
