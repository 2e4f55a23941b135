#pragma once
// Stand-ins for what the level flow consumes from other features — the game configuration, the
// current save and the last completed level, the selected-level stream, the end-of-game trigger
// and the game's result service — and a scene of the seven buttons the level flow listens to.
// Each stand-in is driven by the test through its subject.

#include "contracts/user/Contracts/ILastUserSaveDataStream.hpp"
#include "contracts/user/Contracts/IUserLastCompletedLevelStream.hpp"
#include "contracts/user/Models/UserSaveData.hpp"
#include "core/configuration/Models/IGameConfiguration.hpp"
#include "core/configuration/Models/LevelDataTypes.hpp"
#include "core/configuration/Streams/GameConfigurationFromJsonStream.hpp"
#include "core/configuration/Streams/IGameConfigurationStream.hpp"
#include "core/optional/Optional.hpp"
#include "platform/di/DiContainer.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/transitions/Services/IEndGameTriggerStream.hpp"
#include "screen_flow/transitions/Services/IGameService.hpp"
#include "screen_flow/transitions/Services/IWantToPlaySelectedLevelStream.hpp"
#include "support/ButtonCanvas.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace level_test {

using Configuration::GameLevelConfigData;
using Configuration::GameLevelResultData;
using Configuration::GameLevelSaveData;
using Level = Configuration::LevelConfigurationPtr<GameLevelConfigData>;
using Save = User::UserSaveDataPtr<GameLevelSaveData>;
using Result = Transitions::EndGameResult<GameLevelConfigData, GameLevelResultData>;

// Three levels, L1 -> L2 -> L3 -> L1.
inline Configuration::GameConfigurationPtr<GameLevelConfigData> ThreeLevels() {
  return Configuration::GameConfigurationFromJsonStream<GameLevelConfigData>::ParseJson(
      R"({"version": "1", "levels": [{"id": "L1", "data": 1}, {"id": "L2", "data": 2}, {"id": "L3", "data": 3}]})");
}

struct GameConfigurationStandIn : Configuration::IGameConfigurationStream<GameLevelConfigData> {
  rx::ReplaySubject<Configuration::GameConfigurationPtr<GameLevelConfigData>> subject{1};
  rx::Subscription Subscribe(rx::ObserverPtr<Configuration::GameConfigurationPtr<GameLevelConfigData>> o) override {
    return subject.Subscribe(std::move(o));
  }
};

struct LastCompletedLevelStandIn : User::IUserLastCompletedLevelStream<GameLevelConfigData> {
  rx::BehaviorSubject<User::OptionalLevelConfiguration<GameLevelConfigData>> subject{
      Common::Optional::Optionals::Empty<Level>()};
  rx::Subscription Subscribe(rx::ObserverPtr<User::OptionalLevelConfiguration<GameLevelConfigData>> o) override {
    return subject.Subscribe(std::move(o));
  }
  void Set(const Level& level) {
    subject.OnNext(level ? Common::Optional::Optionals::Of(level) : Common::Optional::Optionals::Empty<Level>());
  }
};

struct LastSaveStandIn : User::ILastUserSaveDataStream<GameLevelSaveData> {
  rx::BehaviorSubject<Save> subject{
      std::make_shared<User::UserSaveData<GameLevelSaveData>>(User::UserSaveData<GameLevelSaveData>::CreateDefault())};
  rx::Subscription Subscribe(rx::ObserverPtr<Save> o) override { return subject.Subscribe(std::move(o)); }
};

struct SelectedLevelStandIn : Transitions::IWantToPlaySelectedLevelStream<GameLevelConfigData> {
  rx::Subject<Level> subject;
  rx::Subscription Subscribe(rx::ObserverPtr<Level> o) override { return subject.Subscribe(std::move(o)); }
};

struct EndGameTriggerStandIn : Transitions::IEndGameTriggerStream {
  rx::Subject<rx::Unit> subject;
  rx::Subscription Subscribe(rx::ObserverPtr<rx::Unit> o) override { return subject.Subscribe(std::move(o)); }
};

// Answers with `status` and `score` for the level it is asked about, or for `playedLevel` when
// set (the game answers with the level it loaded); remembers every level it was asked about.
struct GameServiceStandIn : Transitions::IGameService<GameLevelConfigData, GameLevelResultData> {
  Transitions::UserLevelStatus status = Transitions::UserLevelStatus::Lose;
  float score = 0.0f;
  Level playedLevel;
  std::vector<Level> asked;
  Result ComputeGameResult(const Level& currentLevel) override {
    asked.push_back(currentLevel);
    return Result(status, playedLevel ? playedLevel : currentLevel, score, static_cast<int32_t>(std::floor(score)));
  }
};

// Everything above, bound under its contract.
struct LevelFlowSources {
  GameConfigurationStandIn configuration;
  LastCompletedLevelStandIn lastCompletedLevel;
  LastSaveStandIn lastSave;
  SelectedLevelStandIn selectedLevel;
  EndGameTriggerStandIn endGameTrigger;
  GameServiceStandIn gameService;

  void Bind(di::DiContainer& c) {
    c.BindInstance(configuration, di::Interfaces<Configuration::IGameConfigurationStream<GameLevelConfigData>>{});
    c.BindInstance(lastCompletedLevel, di::Interfaces<User::IUserLastCompletedLevelStream<GameLevelConfigData>>{});
    c.BindInstance(lastSave, di::Interfaces<User::ILastUserSaveDataStream<GameLevelSaveData>>{});
    c.BindInstance(selectedLevel, di::Interfaces<Transitions::IWantToPlaySelectedLevelStream<GameLevelConfigData>>{});
    c.BindInstance(endGameTrigger, di::Interfaces<Transitions::IEndGameTriggerStream>{});
    c.BindInstance(gameService, di::Interfaces<Transitions::IGameService<GameLevelConfigData, GameLevelResultData>>{});
  }
};

inline constexpr std::array<const char*, 7> kLevelFlowButtons = {
    "SplashMenu/PlayButton",       "Splash/TimedModeButton", "Splash/HardCoreModeButton", "EndGameMenu/RetryButton",
    "EndGameMenu/NextLevelButton", "PauseMenu/RetryButton",  "PauseMenu/ResumeButton"};

// Scene objects: a screen-wide canvas holding one button per identifier above, bound under it,
// stacked apart so that each can be clicked through the ordinary hit testing.
inline nlohmann::json LevelFlowButtonObjects() {
  return testing_support::ButtonCanvasObjects(
      "LevelFlowButtons", std::vector<std::string>(kLevelFlowButtons.begin(), kLevelFlowButtons.end()), -450.0f,
      150.0f);
}

}  // namespace level_test
