#pragma once
// The application's main shared state: the menu being left, the menu that is (or is becoming)
// current, how far the move has gone, and whether an interstitial is to be tried on the way.

#include "screen_flow/transitions/Models/MenuEnums.hpp"

#include <string>

namespace Transitions {

struct MenuState {
  MenuType Previous = MenuType::LoadingMenu;
  MenuType Current = MenuType::LoadingMenu;
  Transitions::TransitionState TransitionState = TransitionState::Opening;
  bool TryToShowInterstitial = false;

  MenuState() = default;
  MenuState(MenuType previous, MenuType current, Transitions::TransitionState transitionState,
            bool tryToShowInterstitial)
      : Previous(previous),
        Current(current),
        TransitionState(transitionState),
        TryToShowInterstitial(tryToShowInterstitial) {}

  friend bool operator==(const MenuState&, const MenuState&) = default;

  // "From {0} To {1}, state {2}, interstitial {3}"
  std::string ToString() const;
};

// One thing that may move the menu state: a request, a finished animation, an interstitial result.
struct ChangeMenuIntent {
  MenuType State = MenuType::LoadingMenu;
  ChangeMenuIntentType IntentType = ChangeMenuIntentType::BeginTransition;
  bool ShowInterstitial = false;

  ChangeMenuIntent() = default;
  ChangeMenuIntent(MenuType state, ChangeMenuIntentType intentType, bool showInterstitial)
      : State(state), IntentType(intentType), ShowInterstitial(showInterstitial) {}

  friend bool operator==(const ChangeMenuIntent&, const ChangeMenuIntent&) = default;

  // "Intent : {type}, TargetMenu : {menu}"
  std::string ToString() const;
};

}  // namespace Transitions
