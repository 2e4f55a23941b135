#pragma once
// The current save: the loaded save, then the save after every write, the latest replayed to
// each new subscriber.

#include "platform/rx/Rx.hpp"
#include "player_data/user/Models/UserSaveData.hpp"

namespace User {

template <typename TLevelSaveData>
class ILastUserSaveDataStream : public virtual rx::IObservable<UserSaveDataPtr<TLevelSaveData>> {};

}  // namespace User
