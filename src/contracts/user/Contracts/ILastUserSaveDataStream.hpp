#pragma once
// The current save: the loaded save, then the save after every write, the latest replayed to
// each new subscriber.

#include "contracts/user/Models/UserSaveData.hpp"
#include "platform/rx/Rx.hpp"

namespace User {

template <typename TLevelSaveData>
class ILastUserSaveDataStream : public virtual rx::IObservable<UserSaveDataPtr<TLevelSaveData>> {};

}  // namespace User
