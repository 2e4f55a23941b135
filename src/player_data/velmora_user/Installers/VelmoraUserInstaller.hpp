#pragma once
// Binds this game's additions to the save pipeline; installed before the user installer.

#include "core/injection/ContainerExtensions.hpp"
#include "platform/di/Installer.hpp"
#include "player_data/velmora_user/Streams/AdditionalSaveDataStream.hpp"

namespace Velmora::Scripts::User {

template <typename TLevelConfigData, typename TLevelSaveData>
class VelmoraUserInstaller final : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    Common::Injection::ContainerExtensions::BindStream<AdditionalSaveDataStream<TLevelConfigData, TLevelSaveData>>(
        container);
  }
};

}  // namespace Velmora::Scripts::User
