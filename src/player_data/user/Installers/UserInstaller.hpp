#pragma once
// Binds the player's data: the save pipeline (the last completed level, the current save, the
// save read from the file, the save after each game, and the controller that writes it), then
// the account and preference store with its three companions (day streak, games count, rate
// answer). The game's own save additions are bound before it (VelmoraUserInstaller).

#include "core/injection/ContainerExtensions.hpp"
#include "platform/di/Installer.hpp"
#include "player_data/user/Controllers/ConsecutiveEndGameDaysController.hpp"
#include "player_data/user/Controllers/RateApplicationSavedInfoController.hpp"
#include "player_data/user/Controllers/TotalGamesCompletedController.hpp"
#include "player_data/user/Controllers/UserAccountAndPreferencesController.hpp"
#include "player_data/user/Controllers/UserSaveDataController.hpp"
#include "player_data/user/Streams/LastUserSaveDataStream.hpp"
#include "player_data/user/Streams/UserLastCompletedLevelStream.hpp"
#include "player_data/user/Streams/UserSaveDataStreamFromJson.hpp"
#include "player_data/user/Streams/UserSaveDataToSaveStream.hpp"

namespace User {

template <typename TLevelConfigData, typename TLevelResultData, typename TLevelSaveData>
class UserInstaller final : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    using Common::Injection::ContainerExtensions;
    ContainerExtensions::BindStream<UserLastCompletedLevelStream<TLevelConfigData, TLevelSaveData>>(container);
    ContainerExtensions::BindStream<LastUserSaveDataStream<TLevelSaveData>>(container);
    ContainerExtensions::BindStream<UserSaveDataStreamFromJson<TLevelSaveData>>(container);
    ContainerExtensions::BindStream<UserSaveDataToSaveStream<TLevelConfigData, TLevelResultData, TLevelSaveData>>(
        container);
    ContainerExtensions::BindController<UserSaveDataController<TLevelSaveData>>(container);
    ContainerExtensions::BindController<UserAccountAndPreferencesController>(container);
    ContainerExtensions::BindController<ConsecutiveEndGameDaysController>(container);
    ContainerExtensions::BindController<TotalGamesCompletedController>(container);
    ContainerExtensions::BindController<RateApplicationSavedInfoController>(container);
  }
};

}  // namespace User
