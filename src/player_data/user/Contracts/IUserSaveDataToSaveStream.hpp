#pragma once
// The save to write after each finished game (and each extra save of the game): always the one
// shared save object, already updated.

#include "platform/rx/Rx.hpp"
#include "player_data/user/Models/UserSaveData.hpp"

namespace User {

template <typename TLevelSaveData>
class IUserSaveDataToSaveStream : public virtual rx::IObservable<UserSaveDataPtr<TLevelSaveData>> {};

}  // namespace User
