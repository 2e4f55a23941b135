#pragma once
// Saves a game adds of its own, written like the save after a finished game.

#include "contracts/user/Models/UserSaveData.hpp"
#include "platform/rx/Rx.hpp"

namespace User {

template <typename TLevelConfigData, typename TLevelSaveData>
class IAdditionalSaveDataStream : public virtual rx::IObservable<UserSaveDataPtr<TLevelSaveData>> {};

}  // namespace User
