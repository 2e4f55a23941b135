#pragma once
// Binds the game's menu requests: one stream per menu (splash, level, options, in-game, pause,
// end-game, advertisement), the quit confirmation and the selected-level stream, in this
// order. The menu state machine, the back key and the level flow they feed are bound by the
// template's transition installer.

#include "core/configuration/Models/LevelDataTypes.hpp"
#include "core/injection/ContainerExtensions.hpp"
#include "gameplay/transitions/Streams/WantToDisplayAdvertisementMenuStream.hpp"
#include "gameplay/transitions/Streams/WantToDisplayEndGameMenuStream.hpp"
#include "gameplay/transitions/Streams/WantToDisplayInGameMenuStream.hpp"
#include "gameplay/transitions/Streams/WantToDisplayLevelMenuStream.hpp"
#include "gameplay/transitions/Streams/WantToDisplayOptionMenuStream.hpp"
#include "gameplay/transitions/Streams/WantToDisplayPauseMenuStream.hpp"
#include "gameplay/transitions/Streams/WantToDisplaySplashMenuStream.hpp"
#include "gameplay/transitions/Streams/WantToPlaySelectedLevelStream.hpp"
#include "gameplay/transitions/Streams/WantToQuitApplicationStream.hpp"
#include "platform/di/Installer.hpp"
#include "services/velmora_ads/Models/RewardedAdSourceType.hpp"

namespace Velmora::Scripts::Transitions {

class VelmoraTransitionInstaller final : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    using Common::Injection::ContainerExtensions;
    using Configuration::GameLevelConfigData;
    ContainerExtensions::BindStream<WantToDisplaySplashMenuStream>(container);
    ContainerExtensions::BindStream<WantToDisplayLevelMenuStream>(container);
    ContainerExtensions::BindStream<WantToDisplayOptionMenuStream>(container);
    ContainerExtensions::BindStream<WantToDisplayInGameMenuStream<Ad::RewardedAdSourceType, GameLevelConfigData>>(
        container);
    ContainerExtensions::BindStream<WantToDisplayPauseMenuStream>(container);
    ContainerExtensions::BindStream<WantToDisplayEndGameMenuStream>(container);
    ContainerExtensions::BindStream<WantToDisplayAdvertisementMenuStream>(container);
    ContainerExtensions::BindStream<WantToQuitApplicationStream>(container);
    ContainerExtensions::BindStream<WantToPlaySelectedLevelStream<GameLevelConfigData>>(container);
  }
};

}  // namespace Velmora::Scripts::Transitions
