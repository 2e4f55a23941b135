#pragma once
// Play from the splash menu: each click of the play button or of either mode button asks for
// the level after the last completed level (after the last level of the file comes the first),
// or, with no last completed level, the first level of the game configuration.
// A click before the game configuration has been read is dropped; a level that cannot be found
// (an empty configuration, a next level that is gone) is dropped with an error log.

#include "contracts/user/Contracts/IUserLastCompletedLevelStream.hpp"
#include "core/configuration/Models/IGameConfiguration.hpp"
#include "core/configuration/Streams/IGameConfigurationStream.hpp"
#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/log/Log.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/transitions/Streams/LevelFlowContracts.hpp"

#include <utility>

namespace Transitions {

template <typename TLevelConfigData>
class WantToGoToInGameFromSplashMenuStream final
    : public Common::Reactive::AbstractHotStream<Configuration::LevelConfigurationPtr<TLevelConfigData>>,
      public IWantToGoToInGameFromSplashMenuStream<TLevelConfigData> {
 public:
  using Level = Configuration::LevelConfigurationPtr<TLevelConfigData>;
  using GameConfiguration = Configuration::GameConfigurationPtr<TLevelConfigData>;
  using LastCompletedLevel = User::OptionalLevelConfiguration<TLevelConfigData>;
  using Contracts = di::Interfaces<IWantToGoToInGameFromSplashMenuStream<TLevelConfigData>, rx::IObservable<Level>>;

  void Inject(di::Injector& in) {
    in(playButton, "SplashMenu/PlayButton");
    in(timedModeButton, "Splash/TimedModeButton");
    in(hardCoreModeButton, "Splash/HardCoreModeButton");
    in(userLastCompletedLevelStream);
    in(gameConfigurationStream);
  }

  static Level GetLevel(const GameConfiguration& configuration, const LastCompletedLevel& lastCompletedLevel) {
    if (lastCompletedLevel.HasValue()) return lastCompletedLevel.Value()->NextLevel();
    const auto& levels = configuration->LevelConfigurations();
    return levels.empty() ? nullptr : levels.At(0).second;
  }

 protected:
  rx::Observable<Level> Describe() override {
    return rx::Merge(std::vector<rx::Observable<rx::Unit>>{playButton->OnClick(), timedModeButton->OnClick(),
                                                           hardCoreModeButton->OnClick()})
        .WithLatestFrom(rx::Observable<GameConfiguration>(*gameConfigurationStream),
                        [](rx::Unit, const GameConfiguration& configuration) { return configuration; })
        .WithLatestFrom(rx::Observable<LastCompletedLevel>(*userLastCompletedLevelStream), &GetLevel)
        .Where([](const Level& level) {
          if (level) return true;
          logging::Error("Play from the splash menu found no level to start; the request is dropped");
          return false;
        });
  }

 private:
  engine::Button* playButton = nullptr;
  engine::Button* timedModeButton = nullptr;
  engine::Button* hardCoreModeButton = nullptr;
  User::IUserLastCompletedLevelStream<TLevelConfigData>* userLastCompletedLevelStream = nullptr;
  Configuration::IGameConfigurationStream<TLevelConfigData>* gameConfigurationStream = nullptr;
};

}  // namespace Transitions
