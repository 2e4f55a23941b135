/*
 * Fills the save pipeline's slot for additional saves with a silent source, which the hot stream
 * base obtains through Describe.
 */
#pragma once
// This game's extra saves: it has none, so the stream never emits.

#include "contracts/user/Models/UserSaveData.hpp"
#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "player_data/user/Contracts/IAdditionalSaveDataStream.hpp"

namespace Velmora::Scripts::User {

template <typename TLevelConfigData, typename TLevelSaveData>
class AdditionalSaveDataStream final
    : public Common::Reactive::AbstractHotStream<::User::UserSaveDataPtr<TLevelSaveData>>,
      public ::User::IAdditionalSaveDataStream<TLevelConfigData, TLevelSaveData> {
 public:
  using Contracts = di::Interfaces<::User::IAdditionalSaveDataStream<TLevelConfigData, TLevelSaveData>,
                                   rx::IObservable<::User::UserSaveDataPtr<TLevelSaveData>>>;

 protected:
  // Never neither emits nor completes, so a subscriber just stays subscribed. An empty stream
  // would complete at once, which subscribers could tell apart from a quiet one.
  rx::Observable<::User::UserSaveDataPtr<TLevelSaveData>> Describe() override {
    return rx::Never<::User::UserSaveDataPtr<TLevelSaveData>>();
  }
};

}  // namespace Velmora::Scripts::User
