#pragma once
// The save to write after each finished game (and each extra save of the game): always the one
// shared save object, already updated.

#include "contracts/user/Models/UserSaveData.hpp"
#include "platform/rx/Rx.hpp"

namespace User {

template <typename TLevelSaveData>
class IUserSaveDataToSaveStream : public virtual rx::IObservable<UserSaveDataPtr<TLevelSaveData>> {};

}  // namespace User
