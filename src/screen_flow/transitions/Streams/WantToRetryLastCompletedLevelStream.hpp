/*
 * The button supplies the moment and the game result supplies the level: Describe joins them, so a
 * new result by itself emits nothing. Inject has to fill both pointers before Describe runs,
 * because Describe dereferences them.
 */
#pragma once
// Retry from the end-game menu: each click of its retry button asks for the level of the
// latest game result. A click before any result is dropped.

#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/log/Log.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/transitions/Streams/LevelFlowContracts.hpp"

namespace Transitions {

template <typename TLevelConfigData, typename TLevelResultData>
class WantToRetryLastCompletedLevelStream final
    : public Common::Reactive::AbstractHotStream<Configuration::LevelConfigurationPtr<TLevelConfigData>>,
      public IWantToRetryLastCompletedLevelStream<TLevelConfigData> {
 public:
  using Level = Configuration::LevelConfigurationPtr<TLevelConfigData>;
  using Result = EndGameResult<TLevelConfigData, TLevelResultData>;
  using Contracts = di::Interfaces<IWantToRetryLastCompletedLevelStream<TLevelConfigData>, rx::IObservable<Level>>;

  void Inject(di::Injector& in) {
    in(gameCompletedStream);
    in(retryButton, "EndGameMenu/RetryButton");
  }

 protected:
  rx::Observable<Level> Describe() override {
    // The latest result is kept, not used up: two clicks after one result ask for the same level
    // twice.
    return retryButton->OnClick()
        .WithLatestFrom(rx::Observable<Result>(*gameCompletedStream),
                        [](rx::Unit, const Result& result) { return result.CompletedLevel; })
        .Where([](const Level& level) {
          // Level is tested as a pointer. A result whose CompletedLevel is null ends here with a
          // log entry, so subscribers receive non-null levels and need no check of their own.
          if (level) return true;
          logging::Error("Retry from the end-game menu found no level to start; the request is dropped");
          return false;
        });
  }

 private:
  IGameCompletedStream<TLevelConfigData, TLevelResultData>* gameCompletedStream = nullptr;
  engine::Button* retryButton = nullptr;
};

}  // namespace Transitions
