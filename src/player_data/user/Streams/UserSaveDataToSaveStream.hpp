#pragma once
// The save to write: each finished game's result folded into the one shared save object (the
// loaded save), merged with the game's extra saves.
//
// GetUserSaveData(result, save), for the completed level's id:
// 1. a win (EndGameStatusHelper) on a level without an entry, or whose entry is not a win,
//    makes it the last completed level; winning it again changes nothing there;
// 2. the new value is the save service's ConvertToSaveData of the result data;
// 3. an existing entry is kept when the save service's ReplaceSaveData(old, new) is false;
//    otherwise the entry becomes (result status, new value), whatever the old status;
// 4. the same save object is emitted, whether or not it changed.
// A result without a level is dropped with an error log (it cannot name an entry).

#include "contracts/user/Models/UserSaveData.hpp"
#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/log/Log.hpp"
#include "platform/rx/Rx.hpp"
#include "player_data/user/Contracts/IAdditionalSaveDataStream.hpp"
#include "player_data/user/Contracts/IUserSaveDataStream.hpp"
#include "player_data/user/Contracts/IUserSaveDataToSaveStream.hpp"
#include "screen_flow/transitions/Models/EndGameResult.hpp"
#include "screen_flow/transitions/Models/EndGameStatusHelper.hpp"
#include "screen_flow/transitions/Services/ISaveService.hpp"
#include "screen_flow/transitions/Streams/LevelFlowContracts.hpp"

namespace User {

template <typename TLevelConfigData, typename TLevelResultData, typename TLevelSaveData>
class UserSaveDataToSaveStream final : public Common::Reactive::AbstractHotStream<UserSaveDataPtr<TLevelSaveData>>,
                                       public IUserSaveDataToSaveStream<TLevelSaveData> {
 public:
  using Contracts =
      di::Interfaces<IUserSaveDataToSaveStream<TLevelSaveData>, rx::IObservable<UserSaveDataPtr<TLevelSaveData>>>;
  using Result = Transitions::EndGameResult<TLevelConfigData, TLevelResultData>;

  void Inject(di::Injector& in) {
    in(gameCompletedStream);
    in(userSaveDataStream);
    in(saveService);
    in(additionalSaveDataStream);
  }

  UserSaveDataPtr<TLevelSaveData> GetUserSaveData(const Result& result, const UserSaveDataPtr<TLevelSaveData>& save) {
    const std::string& id = result.CompletedLevel->Id();
    const auto* oldEntry = save->LevelSaveData.TryGet(id);
    if (Transitions::EndGameStatusHelper::IsWinningStatus(result.UserLevelStatus) &&
        (oldEntry == nullptr || !Transitions::EndGameStatusHelper::IsWinningStatus(oldEntry->LevelStatus)))
      save->LastCompletedLevelId = id;
    TLevelSaveData newValue = saveService->ConvertToSaveData(result.ResultData);
    if (oldEntry != nullptr && !saveService->ReplaceSaveData(oldEntry->SaveData, newValue)) return save;
    save->LevelSaveData.Set(id, LevelSaveData<TLevelSaveData>(result.UserLevelStatus, std::move(newValue)));
    return save;
  }

 protected:
  rx::Observable<UserSaveDataPtr<TLevelSaveData>> Describe() override {
    return rx::Observable<Result>(*gameCompletedStream)
        .Where([](const Result& result) {
          if (result.CompletedLevel) return true;
          logging::Error("A game result without a level was not saved");
          return false;
        })
        .WithLatestFrom(rx::Observable<UserSaveDataPtr<TLevelSaveData>>(*userSaveDataStream),
                        [this](const Result& result, const UserSaveDataPtr<TLevelSaveData>& save) {
                          return GetUserSaveData(result, save);
                        })
        .Merge(rx::Observable<UserSaveDataPtr<TLevelSaveData>>(*additionalSaveDataStream));
  }

 private:
  Transitions::IGameCompletedStream<TLevelConfigData, TLevelResultData>* gameCompletedStream = nullptr;
  IUserSaveDataStream<TLevelSaveData>* userSaveDataStream = nullptr;
  Transitions::ISaveService<TLevelResultData, TLevelSaveData>* saveService = nullptr;
  IAdditionalSaveDataStream<TLevelConfigData, TLevelSaveData>* additionalSaveDataStream = nullptr;
};

}  // namespace User
