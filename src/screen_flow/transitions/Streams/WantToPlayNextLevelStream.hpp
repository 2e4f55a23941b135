#pragma once
// Next from the end-game menu: each click of its next-level button asks for the level after
// the one of the latest game result (after the last level of the file comes the first). A
// click before any result is dropped; a missing next level is dropped with an error log.

#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/log/Log.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/transitions/Streams/LevelFlowContracts.hpp"

namespace Transitions {

template <typename TLevelConfigData, typename TLevelResultData>
class WantToPlayNextLevelStream final
    : public Common::Reactive::AbstractHotStream<Configuration::LevelConfigurationPtr<TLevelConfigData>>,
      public IWantToPlayNextLevelStream<TLevelConfigData> {
 public:
  using Level = Configuration::LevelConfigurationPtr<TLevelConfigData>;
  using Result = EndGameResult<TLevelConfigData, TLevelResultData>;
  using Contracts = di::Interfaces<IWantToPlayNextLevelStream<TLevelConfigData>, rx::IObservable<Level>>;

  void Inject(di::Injector& in) {
    in(gameCompletedStream);
    in(nextLevelButton, "EndGameMenu/NextLevelButton");
  }

 protected:
  rx::Observable<Level> Describe() override {
    return nextLevelButton->OnClick()
        .WithLatestFrom(rx::Observable<Result>(*gameCompletedStream),
                        [](rx::Unit, const Result& result) {
                          return result.CompletedLevel ? result.CompletedLevel->NextLevel() : nullptr;
                        })
        .Where([](const Level& level) {
          if (level) return true;
          logging::Error("The level after the last game has no next level; the request is dropped");
          return false;
        });
  }

 private:
  IGameCompletedStream<TLevelConfigData, TLevelResultData>* gameCompletedStream = nullptr;
  engine::Button* nextLevelButton = nullptr;
};

}  // namespace Transitions
