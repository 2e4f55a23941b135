#pragma once
// Saves a game adds of its own, written like the save after a finished game.

#include "platform/rx/Rx.hpp"
#include "player_data/user/Models/UserSaveData.hpp"

namespace User {

template <typename TLevelConfigData, typename TLevelSaveData>
class IAdditionalSaveDataStream : public virtual rx::IObservable<UserSaveDataPtr<TLevelSaveData>> {};

}  // namespace User
