#pragma once
// Retry the current level: each click of the pause menu's retry button, and each back press
// made while the end-game menu is fully shown (menu state read at the press), asks for the
// level of the latest level load. A request before any load is dropped.

#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"
#include "screen_flow/transitions/Streams/LevelFlowContracts.hpp"
#include "screen_flow/transitions/Streams/WantToBackStream.hpp"

namespace Transitions {

template <typename TLevelConfigData, typename TLevelSaveData>
class WantToRetryCurrentLevelStream final
    : public Common::Reactive::AbstractHotStream<Configuration::LevelConfigurationPtr<TLevelConfigData>>,
      public IWantToRetryCurrentLevelStream<TLevelConfigData> {
 public:
  using Level = Configuration::LevelConfigurationPtr<TLevelConfigData>;
  using Loaded = LoadedLevelData<TLevelConfigData, TLevelSaveData>;
  using Contracts = di::Interfaces<IWantToRetryCurrentLevelStream<TLevelConfigData>, rx::IObservable<Level>>;

  void Inject(di::Injector& in) {
    in(loadGameLevelStream);
    in(retryButton, "PauseMenu/RetryButton");
    in(wantToBackStream);
    in(currentMenuStateController);
  }

 protected:
  rx::Observable<Level> Describe() override {
    auto* menuState = currentMenuStateController;
    rx::Observable<rx::Unit> backOnEndGameMenu =
        rx::Observable<rx::Unit>(*wantToBackStream).Where([menuState](rx::Unit) {
          const MenuState& state = menuState->CurrentMenuState().Value();
          return state.Current == MenuType::EndGameMenu && state.TransitionState == TransitionState::Done;
        });
    return retryButton->OnClick()
        .Merge(backOnEndGameMenu)
        .WithLatestFrom(rx::Observable<Loaded>(*loadGameLevelStream),
                        [](rx::Unit, const Loaded& loaded) { return loaded.LevelConfiguration; });
  }

 private:
  ILoadGameLevelStream<TLevelConfigData, TLevelSaveData>* loadGameLevelStream = nullptr;
  engine::Button* retryButton = nullptr;
  IWantToBackStream* wantToBackStream = nullptr;
  ICurrentMenuStateController* currentMenuStateController = nullptr;
};

}  // namespace Transitions
