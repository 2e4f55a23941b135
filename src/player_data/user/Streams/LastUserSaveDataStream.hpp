/*
 * Joins two sources of the save into one replaying stream, so readers need not know whether a
 * value was loaded or came from a finished game. Inject must run before Describe, which
 * dereferences both pointers.
 */
#pragma once
// The current save: the loaded save, then every save to write, the latest replayed to each new
// subscriber. Always the same shared object.

#include "contracts/user/Contracts/ILastUserSaveDataStream.hpp"
#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "player_data/user/Contracts/IUserSaveDataStream.hpp"
#include "player_data/user/Contracts/IUserSaveDataToSaveStream.hpp"

namespace User {

template <typename TLevelSaveData>
class LastUserSaveDataStream final : public Common::Reactive::AbstractReplayLastStream<UserSaveDataPtr<TLevelSaveData>>,
                                     public ILastUserSaveDataStream<TLevelSaveData> {
 public:
  using Contracts =
      di::Interfaces<ILastUserSaveDataStream<TLevelSaveData>, rx::IObservable<UserSaveDataPtr<TLevelSaveData>>>;

  void Inject(di::Injector& in) {
    in(userSaveDataStream);
    in(userSaveDataToSaveStream);
  }

 protected:
  // The loaded save comes once, as its source emits nothing after it; later values come from the
  // second source. Finished games change the save in place and emit the same pointer again, so
  // comparing pointers does not reveal a change.
  rx::Observable<UserSaveDataPtr<TLevelSaveData>> Describe() override {
    return rx::Observable<UserSaveDataPtr<TLevelSaveData>>(*userSaveDataStream)
        .Merge(rx::Observable<UserSaveDataPtr<TLevelSaveData>>(*userSaveDataToSaveStream));
  }

 private:
  IUserSaveDataStream<TLevelSaveData>* userSaveDataStream = nullptr;
  IUserSaveDataToSaveStream<TLevelSaveData>* userSaveDataToSaveStream = nullptr;
};

}  // namespace User
