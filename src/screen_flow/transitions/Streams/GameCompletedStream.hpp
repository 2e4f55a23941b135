/*
 * Pairs each end-of-game trigger with the level loaded last and publishes what the game service
 * computes for it. Describe builds that chain and ComputeResult is its projection, run once per
 * trigger that has a level. Inject must come first, since Describe dereferences the injected
 * streams.
 */
#pragma once
// The result of every finished game: each end-of-game trigger, with the current level, asks
// the game's result service for the result. A trigger before the first level load gives none.

#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/transitions/Services/IEndGameTriggerStream.hpp"
#include "screen_flow/transitions/Services/IGameService.hpp"
#include "screen_flow/transitions/Streams/LevelFlowContracts.hpp"

namespace Transitions {

template <typename TLevelConfigData, typename TLevelResultData>
class GameCompletedStream final
    : public Common::Reactive::AbstractHotStream<EndGameResult<TLevelConfigData, TLevelResultData>>,
      public IGameCompletedStream<TLevelConfigData, TLevelResultData> {
 public:
  using Level = Configuration::LevelConfigurationPtr<TLevelConfigData>;
  using Result = EndGameResult<TLevelConfigData, TLevelResultData>;
  using Contracts = di::Interfaces<IGameCompletedStream<TLevelConfigData, TLevelResultData>, rx::IObservable<Result>>;

  void Inject(di::Injector& in) {
    in(endGameTriggerStream);
    in(gameService);
    in(currentLevelStream);
  }

  // Nothing is cached: each call asks the service again, and a direct call publishes nothing.
  Result ComputeResult(const Level& level) { return gameService->ComputeGameResult(level); }

 protected:
  rx::Observable<Result> Describe() override {
    // Only the trigger causes a result; a level load just updates the level used. After loads of A
    // then B, a trigger gives B's result, and a second trigger before another load computes B
    // again.
    return rx::Observable<rx::Unit>(*endGameTriggerStream)
        .WithLatestFrom(rx::Observable<Level>(*currentLevelStream),
                        [this](rx::Unit, const Level& level) { return ComputeResult(level); });
  }

 private:
  IEndGameTriggerStream* endGameTriggerStream = nullptr;
  IGameService<TLevelConfigData, TLevelResultData>* gameService = nullptr;
  ICurrentLevelStream<TLevelConfigData>* currentLevelStream = nullptr;
};

}  // namespace Transitions
