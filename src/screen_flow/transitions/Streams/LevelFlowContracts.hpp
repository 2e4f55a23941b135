#pragma once
// The level flow's streams as their consumers see them.
//
// Requests (each a level configuration): play from the splash menu, retry the level of the
// last result, retry the current level, play the level after the last result's.
// ILoadGameLevelStream: a level starting, once the in-game menu begins to open.
// IWantToResumeInGameStream: the current level's data at each resume from the pause menu.
// ICurrentLevelStream: the level of every load, the current one replayed to late subscribers.
// IGameCompletedStream: the result of every finished game.

#include "core/configuration/Models/ILevelConfiguration.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/transitions/Models/EndGameResult.hpp"
#include "screen_flow/transitions/Models/LoadedLevelData.hpp"

namespace Transitions {

template <typename TLevelConfigData>
class IWantToGoToInGameFromSplashMenuStream
    : public virtual rx::IObservable<Configuration::LevelConfigurationPtr<TLevelConfigData>> {};

template <typename TLevelConfigData>
class IWantToRetryLastCompletedLevelStream
    : public virtual rx::IObservable<Configuration::LevelConfigurationPtr<TLevelConfigData>> {};

template <typename TLevelConfigData>
class IWantToRetryCurrentLevelStream
    : public virtual rx::IObservable<Configuration::LevelConfigurationPtr<TLevelConfigData>> {};

template <typename TLevelConfigData>
class IWantToPlayNextLevelStream
    : public virtual rx::IObservable<Configuration::LevelConfigurationPtr<TLevelConfigData>> {};

template <typename TLevelConfigData, typename TLevelSaveData>
class IWantToResumeInGameStream : public virtual rx::IObservable<LoadedLevelData<TLevelConfigData, TLevelSaveData>> {};

template <typename TLevelConfigData, typename TLevelSaveData>
class ILoadGameLevelStream : public virtual rx::IObservable<LoadedLevelData<TLevelConfigData, TLevelSaveData>> {};

template <typename TLevelConfig>
class ICurrentLevelStream : public virtual rx::IObservable<Configuration::LevelConfigurationPtr<TLevelConfig>> {};

template <typename TLevelConfigData, typename TLevelResultData>
class IGameCompletedStream : public virtual rx::IObservable<EndGameResult<TLevelConfigData, TLevelResultData>> {};

}  // namespace Transitions
