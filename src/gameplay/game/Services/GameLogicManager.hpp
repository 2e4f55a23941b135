#pragma once
// The life cycle of one game: at every level load it resets every resettable scene object and
// then launches every launchable one, each list in binding order; EndGame keeps the final score,
// resets the board and publishes the end of the game; ComputeGameResult gives that game's result.
//
// A level accepts one end per load: EndGame before the first load, or a second time after one
// load, does nothing (the board is already at rest and the result already given).
// ComputeGameResult answers with the level of the last load, whatever level it is asked about:
// a loss scored with the final score (0 until the game of that load has ended), the score as a
// whole number saturated at the int32 range.

#include "core/configuration/Models/LevelDataTypes.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/di/IInitializable.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Disposable.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/transitions/Models/LoadedLevelData.hpp"
#include "screen_flow/transitions/Services/IEndGameTriggerStream.hpp"
#include "screen_flow/transitions/Services/IGameService.hpp"
#include "screen_flow/transitions/Streams/LevelFlowContracts.hpp"

#include <vector>

namespace Velmora::Scripts::Score {
class CurrentScoreScript;
}

namespace Velmora::Scripts::Game {

class ILaunchable;
class IResettable;

class GameLogicManager final
    : public di::IInitializable,
      public di::IDisposable,
      public Transitions::IEndGameTriggerStream,
      public Transitions::IGameService<Configuration::GameLevelConfigData, Configuration::GameLevelResultData> {
 public:
  using Level = Configuration::LevelConfigurationPtr<Configuration::GameLevelConfigData>;
  using Loaded = Transitions::LoadedLevelData<Configuration::GameLevelConfigData, Configuration::GameLevelSaveData>;
  using Result = Transitions::EndGameResult<Configuration::GameLevelConfigData, Configuration::GameLevelResultData>;
  using Contracts =
      di::Interfaces<di::IInitializable, di::IDisposable, Transitions::IEndGameTriggerStream,
                     Transitions::IGameService<Configuration::GameLevelConfigData, Configuration::GameLevelResultData>,
                     rx::IObservable<rx::Unit>>;

  void Inject(di::Injector& in);

  // Subscribes to the level loads, then puts the board to rest until the first one.
  void Initialize() override;
  void Dispose() override;

  void Reset();
  // Starts a game: the final score goes back to 0, then every launchable starts.
  void Launch();
  // Ends the game of the current level load at once; nothing when there is none.
  void EndGame();
  // A game was launched and has not ended yet.
  bool IsGameRunning() const { return gameRunning_; }

  rx::Subscription Subscribe(rx::ObserverPtr<rx::Unit> observer) override;
  Result ComputeGameResult(const Level& currentLevel) override;

  const std::vector<IResettable*>& Resettables() const { return resettables_; }
  const std::vector<ILaunchable*>& Launchables() const { return launchables_; }

 private:
  std::vector<IResettable*> resettables_;
  std::vector<ILaunchable*> launchables_;
  Transitions::ILoadGameLevelStream<Configuration::GameLevelConfigData, Configuration::GameLevelSaveData>*
      loadGameLevelStream_ = nullptr;
  Score::CurrentScoreScript* currentScoreScript_ = nullptr;
  rx::CompositeDisposable disposable_;
  rx::Subject<rx::Unit> endGameSubject_;
  float previousFinishScore_ = 0.0f;
  Loaded previousLoadedLevelData_;
  bool gameRunning_ = false;
};

}  // namespace Velmora::Scripts::Game
