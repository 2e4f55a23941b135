#pragma once
// Owns the current menu state and moves it: every menu request, every finished show or hide
// animation of the eight menu roots and every interstitial result becomes an intent, folded
// into the state with the transition function (MenuTransitionHelper). It also asks for one
// interstitial each time the state enters the interstitial slot, and for each value of the
// extra-interstitial stream.

#include "contracts/ads/Contracts/InterstitialContracts.hpp"
#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/animator/ShowHideACDispatcher.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"
#include "screen_flow/transitions/Models/MenuSceneNames.hpp"
#include "screen_flow/transitions/Streams/MenuRequestStreams.hpp"

#include <array>

namespace Transitions {

class CurrentMenuStateController : public Common::Injection::AbstractController,
                                   public ICurrentMenuStateController,
                                   public ICurrentMenuStateStream,
                                   public AdinCube::IWantToShowInterstitialStream {
 public:
  using Contracts =
      di::Interfaces<ICurrentMenuStateController, ICurrentMenuStateStream, AdinCube::IWantToShowInterstitialStream,
                     rx::IObservable<MenuState>, rx::IObservable<rx::Unit>>;
  using Dispatcher = QX::ShowHideACDispatcher;

  CurrentMenuStateController();

  void Inject(di::Injector& in);

  rx::IReadOnlyReactiveProperty<MenuState>& CurrentMenuState() override { return currentMenuState; }
  rx::Subscription Subscribe(rx::ObserverPtr<MenuState> observer) override;
  rx::Subscription Subscribe(rx::ObserverPtr<rx::Unit> observer) override;

  MenuState GetNextGameStateStatusFromIntent(const MenuState& state, const ChangeMenuIntent& intent) const;

 protected:
  void InitializeController() override;

 private:
  // The animated root of each menu, by MenuIndex.
  std::array<Dispatcher*, kMenuCount> animationRoots{};

  IWantToDisplaySplashMenuStream* wantToDisplaySplashMenuStream = nullptr;
  IWantToDisplayOptionMenuStream* wantToDisplayOptionMenuStream = nullptr;
  IWantToDisplayLevelMenuStream* wantToDisplayLevelMenuStream = nullptr;
  IWantToDisplayInGameMenuStream* wantToDisplayInGameMenuStream = nullptr;
  IWantToDisplayPauseMenuStream* wantToDisplayPauseMenuStream = nullptr;
  IWantToDisplayEndGameMenuStream* wantToDisplayEndGameMenuStream = nullptr;
  IWantToDisplayAdvertisementMenuStream* wantToDisplayAdvertisementMenuStream = nullptr;
  IWantToShowExtraInterstitialStream* wantToShowExtraInterstitialStream = nullptr;
  AdinCube::IIsInterstitialReadyController* isInterstitialReadyController = nullptr;
  AdinCube::IAdinCubeInterstitialResultStream* interstitialResultStream = nullptr;

  rx::Subject<rx::Unit> wantToShowInterstitialSubject;
  rx::ReactiveProperty<MenuState> currentMenuState;
};

}  // namespace Transitions
