/*
 * Folds one merged stream of intents into the menu state. Requests, animator reports and
 * interstitial results are each mapped to a ChangeMenuIntent, and a single subscriber computes the
 * next state from the present one and publishes it. The published state also feeds back: entering
 * the interstitial slot pushes the subject that asks for an interstitial. Inject has to fill the
 * stream and root pointers before InitializeController dereferences them.
 */
#include "screen_flow/transitions/Controllers/CurrentMenuStateController.hpp"

#include "core/text/EnumTraits.hpp"
#include "platform/log/Log.hpp"
#include "screen_flow/transitions/Helpers/MenuTransitionHelper.hpp"

#include <vector>

namespace Transitions {

// Starting in Opening rather than Done means the first arrival in Done is logged as a shown menu
// too.
CurrentMenuStateController::CurrentMenuStateController()
    : currentMenuState(MenuState(MenuType::LoadingMenu, MenuType::LoadingMenu, TransitionState::Opening, false)) {}

void CurrentMenuStateController::Inject(di::Injector& in) {
  for (const MenuType menu : kMenus) in(animationRoots[MenuIndex(menu)], AnimationRootId(menu));
  in(wantToDisplaySplashMenuStream);
  in(wantToDisplayOptionMenuStream);
  in(wantToDisplayLevelMenuStream);
  in(wantToDisplayInGameMenuStream);
  in(wantToDisplayPauseMenuStream);
  in(wantToDisplayEndGameMenuStream);
  in(wantToDisplayAdvertisementMenuStream);
  in(wantToShowExtraInterstitialStream);
  in(isInterstitialReadyController);
  in(interstitialResultStream);
}

rx::Subscription CurrentMenuStateController::Subscribe(rx::ObserverPtr<MenuState> observer) {
  return currentMenuState.Subscribe(std::move(observer));
}

rx::Subscription CurrentMenuStateController::Subscribe(rx::ObserverPtr<rx::Unit> observer) {
  return wantToShowInterstitialSubject.Subscribe(std::move(observer));
}

MenuState CurrentMenuStateController::GetNextGameStateStatusFromIntent(const MenuState& state,
                                                                       const ChangeMenuIntent& intent) const {
  // Readiness is handed over as a callback, so it is read when the helper asks for it and has the
  // value of that moment.
  return MenuTransitionHelper::GetNextGameStateStatusFromIntent(
      state, intent, [this] { return isInterstitialReadyController->IsInterstitialReady().Value(); });
}

void CurrentMenuStateController::InitializeController() {
  Disposable.Add(rx::Observable<rx::Unit>(*wantToShowExtraInterstitialStream).Subscribe([this](rx::Unit) {
    wantToShowInterstitialSubject.OnNext(rx::Unit{});
  }));

  // The property replays its state on subscription; the initial Opening fails the filter, so
  // subscribing asks for no interstitial.
  Disposable.Add(
      rx::Observable<MenuState>(currentMenuState)
          .Where([](const MenuState& s) { return s.TransitionState == TransitionState::TryingToShowInterstitial; })
          .Subscribe([this](const MenuState&) { wantToShowInterstitialSubject.OnNext(rx::Unit{}); }));

  // The menu is fixed per stream and only the flag comes from the request: a pause request wanting
  // an interstitial becomes (PauseMenu, BeginTransition, true).
  auto request = [](rx::IObservable<WantToDisplayMenuParameters>& stream, MenuType menu) {
    return rx::Observable<WantToDisplayMenuParameters>(stream).Select([menu](const WantToDisplayMenuParameters& p) {
      return ChangeMenuIntent(menu, ChangeMenuIntentType::BeginTransition, p.WantToDisplayInterstitial);
    });
  };
  // Menu and kind are captured by value because the mapping runs long after this function and its
  // loops have ended.
  auto report = [](rx::Subject<rx::Unit>& subject, MenuType menu, ChangeMenuIntentType kind) {
    return subject.AsObservable().Select([menu, kind](rx::Unit) { return ChangeMenuIntent(menu, kind, false); });
  };
  std::vector<rx::Observable<ChangeMenuIntent>> intents{
      request(*wantToDisplaySplashMenuStream, MenuType::SplashMenu),
      request(*wantToDisplayOptionMenuStream, MenuType::OptionMenu),
      request(*wantToDisplayLevelMenuStream, MenuType::LevelMenu),
      request(*wantToDisplayInGameMenuStream, MenuType::InGameMenu),
      request(*wantToDisplayPauseMenuStream, MenuType::PauseMenu),
      request(*wantToDisplayEndGameMenuStream, MenuType::EndGameMenu),
      request(*wantToDisplayAdvertisementMenuStream, MenuType::AdvertisementMenu),
  };
  // Each report names the menu of its own root, so the transition function can tell whose
  // animation ended. HiddenStart is not listened to, so entering that state makes no intent.
  for (const MenuType menu : kMenus)
    intents.push_back(report(animationRoots[MenuIndex(menu)]->BaseLayerHiddenEnterSubject, menu,
                             ChangeMenuIntentType::CloseAnimationFinished));
  for (const MenuType menu : kMenus)
    intents.push_back(report(animationRoots[MenuIndex(menu)]->BaseLayerShownEnterSubject, menu,
                             ChangeMenuIntentType::OpenAnimationFinished));
  // The result carries the state's own current menu at the moment it arrives.
  intents.push_back(rx::Observable<AdinCube::AdinCubeInterstitialResultType>(*interstitialResultStream)
                        .Select([this](AdinCube::AdinCubeInterstitialResultType) {
                          return ChangeMenuIntent(currentMenuState.Value().Current,
                                                  ChangeMenuIntentType::InterstitialFinished, false);
                        }));

  Disposable.Add(rx::Merge(intents).Subscribe([this](const ChangeMenuIntent& intent) {
    const MenuState before = currentMenuState.Value();
    const MenuState next = GetNextGameStateStatusFromIntent(before, intent);
    // One line per menu that has finished opening: what a player saw, in the run's log.
    if (next.TransitionState == TransitionState::Done && before.TransitionState != TransitionState::Done)
      logging::Info("Menu {} shown", Common::EnumName(next.Current));
    // Publishing comes last because readers run inside SetValue and may raise another intent
    // there; that one then reads the new state as its `before`, and the log line for this one is
    // already written.
    currentMenuState.SetValue(next);
  }));
}

}  // namespace Transitions
