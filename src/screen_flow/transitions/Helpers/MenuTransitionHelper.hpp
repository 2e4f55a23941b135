#pragma once
// The transition function of the menu state machine: the next state for a state and an intent.
//
//   T \ intent                OpenAnimationFinished(m)  CloseAnimationFinished(m)          BeginTransition(m,f)
//   InterstitialFinished(m) Done                      same                      same                               {C,
//   m, Closing, f}    same Closing                   same                      m = P: {P, C, Trying.., F} when F   same
//   same
//                                                       and an interstitial is ready, else
//                                                       {P, C, Opening, F}; other m: same
//   Opening                   m = C: {P, C, Done, F}    same                               same                  same
//   TryingToShowInterstitial  same                      same                               same                  {C, m,
//   Opening, F}
//
// `isInterstitialReady` is called only in the Closing row, for the previous menu's Hidden
// report, when F is true. A transition state or an intent kind outside these values raises
// Common::ArgumentOutOfRangeException.

#include "core/exceptions/Exceptions.hpp"
#include "screen_flow/transitions/Models/MenuState.hpp"

namespace Transitions {

struct MenuTransitionHelper {
  template <typename IsReady>
  static MenuState GetNextGameStateStatusFromIntent(const MenuState& state, const ChangeMenuIntent& intent,
                                                    IsReady&& isInterstitialReady) {
    CheckIntent(intent.IntentType);
    const MenuState& same = state;
    switch (state.TransitionState) {
      case TransitionState::Done:
        if (intent.IntentType == ChangeMenuIntentType::BeginTransition)
          return {state.Current, intent.State, TransitionState::Closing, intent.ShowInterstitial};
        return same;
      case TransitionState::Closing:
        if (intent.IntentType == ChangeMenuIntentType::CloseAnimationFinished && intent.State == state.Previous) {
          bool interstitial = state.TryToShowInterstitial && static_cast<bool>(isInterstitialReady());
          return {state.Previous, state.Current,
                  interstitial ? TransitionState::TryingToShowInterstitial : TransitionState::Opening,
                  state.TryToShowInterstitial};
        }
        return same;
      case TransitionState::Opening:
        if (intent.IntentType == ChangeMenuIntentType::OpenAnimationFinished && intent.State == state.Current)
          return {state.Previous, state.Current, TransitionState::Done, state.TryToShowInterstitial};
        return same;
      case TransitionState::TryingToShowInterstitial:
        if (intent.IntentType == ChangeMenuIntentType::InterstitialFinished)
          return {state.Current, intent.State, TransitionState::Opening, state.TryToShowInterstitial};
        return same;
    }
    throw Common::ArgumentOutOfRangeException("state");
  }

 private:
  static void CheckIntent(ChangeMenuIntentType type) {
    switch (type) {
      case ChangeMenuIntentType::OpenAnimationFinished:
      case ChangeMenuIntentType::CloseAnimationFinished:
      case ChangeMenuIntentType::BeginTransition:
      case ChangeMenuIntentType::InterstitialFinished:
        return;
    }
    throw Common::ArgumentOutOfRangeException("intent");
  }
};

}  // namespace Transitions
