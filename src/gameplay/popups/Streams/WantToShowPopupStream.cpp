/*
 * Merges everything that can open a popup into one stream of show requests: clicks, signals from
 * other features, the back key, arrivals in the game menu and the popup machine's own states. That
 * last source makes chains possible, since a popup that closes can cause the next one to open,
 * depending on its type and closing reason. Conditions are tested when a source fires, not when
 * Describe runs.
 */
#include "gameplay/popups/Streams/WantToShowPopupStream.hpp"

#include "gameplay/gdpr/Signals/WantToShowGdprPopup.hpp"
#include "gameplay/leveling/Controllers/ProgressionController.hpp"
#include "gameplay/rate_application/Controllers/RateApplicationPopupShouldBeShownController.hpp"
#include "gameplay/shooting/ShootBallScript.hpp"
#include "gameplay/tutorials/Controllers/TutorialPopupHelper.hpp"
#include "platform/engine/ui/Button.hpp"
#include "screen_flow/popups/Controllers/IPopupController.hpp"
#include "screen_flow/popups/Entities/PopupState.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"
#include "screen_flow/transitions/Streams/WantToBackStream.hpp"
#include "social/velmora_social/Signals/WantToShowSocialLoginErrorPopup.hpp"

#include <vector>

namespace Velmora::Scripts::Popups {

using ::Popups::PopupClosingReason;
using ::Popups::PopupTransitionState;
using State = ::Popups::PopupState<PopupType>;

void WantToShowPopupStream::Inject(di::Injector& in) {
  in(quitApplicationButton_, kQuitApplicationButtonId);
  in(openPrivacyPolicyPopupButton_, kOpenPrivacyPolicyButtonId);
  in(endGameRetryButton_, kEndGameRetryButtonId);
  in(endGameNextLevelButton_, kEndGameNextLevelButtonId);
  in(endGameHomeButton_, kEndGameHomeButtonId);
  in(tutorialButton_, kTutorialButtonId);
  in(secondChanceRequests_);
  in(progressionController_);
  in(wantToBackStream_);
  in(currentMenuStateController_);
  in(popupController_);
  in(gdprPopupRequests_);
  in(rateApplicationPopupShouldBeShownController_);
  in(tutorialPopupHelper_);
  in(socialLoginErrorRequests_);
}

rx::Observable<WantToShowPopupStream::Request> WantToShowPopupStream::Describe() {
  // Builds a selector that ignores the source's value and requests a fixed popup. The generic
  // parameter lets it serve clicks, signals and popup states alike.
  auto show = [](PopupType type) { return [type](const auto&) { return Request(type); }; };
  auto popupStates = rx::Observable<State>(popupController_->CurrentPopupState());
  // Keeps the address of the observable, not its value, so that the lambdas read the menu state
  // current at each event.
  auto* menuStates = &currentMenuStateController_->CurrentMenuState();
  auto* popups = popupController_;
  auto* rate = rateApplicationPopupShouldBeShownController_;
  auto* tutorials = tutorialPopupHelper_;

  // Asked at each click, so an end-game button opens the rate popup only if it is due at that
  // moment.
  auto rateDue = [rate](rx::Unit) { return rate->rateApplicationShouldBeShown.Value(); };

  // The back key on the splash menu, fully shown, with no popup on the layer.
  auto backOnSplash = rx::Observable<rx::Unit>(*wantToBackStream_).Where([menuStates, popups](rx::Unit) {
    // Requiring a Closed layer keeps the key from asking for the quit popup while another popup,
    // or the quit popup itself, is up; there the key belongs to the hide requests.
    const Transitions::MenuState& menu = menuStates->Value();
    return menu.Current == Transitions::MenuType::SplashMenu &&
           menu.TransitionState == Transitions::TransitionState::Done &&
           popups->CurrentPopupState().Value().TransitionState == PopupTransitionState::Closed;
  });

  // Matches the state in which a popup of the given type has finished closing. This relies on the
  // Closed state still carrying the type of the popup that closed. The closing reason is not
  // looked at here.
  auto closed = [](PopupType type) {
    return [type](const State& state) {
      return state.CustomInfo == type && state.TransitionState == PopupTransitionState::Closed;
    };
  };
  // Adds the reason to the test, so an offer that was declined, or accepted with a video ready,
  // does not lead to the "unavailable" notice.
  auto secondChanceAcceptFailed =
      popupStates.Where([isClosed = closed(PopupType::InGameRewardedSecondChance)](const State& state) {
        return isClosed(state) && state.ClosingReason == PopupClosingReason::AcceptError;
      });
  // Any closing reason counts, so the player is brought back to the second-chance offer. Accepting
  // again with still no video repeats the round: offer, notice, offer. Declining the offer ends
  // it.
  auto videoUnavailableClosed = popupStates.Where(closed(PopupType::RewardedVideoUnavailable));

  // Each arrival of the in-game menu while the mode's tutorial is still to be done, and the
  // in-game tutorial button, open the mode's first page (chosen when the source fires).
  auto inGameWithTutorialDue = rx::Observable<Transitions::MenuState>(*menuStates)
                                   .Where([tutorials](const Transitions::MenuState& menu) {
                                     // Waits for Done, so the page does not open during the menu
                                     // transition. Completion is asked again at each arrival; the
                                     // tutorial button skips this check and can reopen a finished
                                     // tutorial.
                                     return menu.Current == Transitions::MenuType::InGameMenu &&
                                            menu.TransitionState == Transitions::TransitionState::Done &&
                                            !tutorials->IsCompletedForCurrentMode();
                                   })
                                   .Select([](const Transitions::MenuState&) { return rx::Unit{}; });
  auto firstTutorialPage = inGameWithTutorialDue.Merge(tutorialButton_->OnClick()).Select([tutorials](rx::Unit) {
    return Request(tutorials->GetTutorialFirstPopupFromCurrentMode());
  });

  // Moves through the tutorial one popup at a time: the next page is requested once the current
  // one has fully closed. Leaving a page with Close or the back key gives another reason than Next
  // and ends the tutorial there.
  auto nextTutorialPage = popupStates
                              .Where([](const State& state) {
                                // HasFollowUp guards GetFollowUp below: on the last page Next
                                // passes the reason test but requests nothing more.
                                return state.TransitionState == PopupTransitionState::Closed &&
                                       state.ClosingReason == PopupClosingReason::Next &&
                                       Tutorial::TutorialPopupHelper::IsTutorialPopup(state.CustomInfo) &&
                                       Tutorial::TutorialPopupHelper::HasFollowUp(state.CustomInfo);
                              })
                              .Select([](const State& state) {
                                return Request(Tutorial::TutorialPopupHelper::GetFollowUp(state.CustomInfo));
                              });

  // The three end-game buttons request different rate popup types although one root draws them
  // all, so the type still tells which button was pressed.
  return rx::Merge(std::vector<rx::Observable<Request>>{
      rx::Observable<Gdpr::WantToShowGdprPopup>(*gdprPopupRequests_).Select(show(PopupType::GDPR)),
      openPrivacyPolicyPopupButton_->OnClick().Select(show(PopupType::PrivacyPolicy)),
      rx::Observable<Shooting::WantToAskForRewardedDueToSecondChance>(*secondChanceRequests_)
          .Select(show(PopupType::InGameRewardedSecondChance)),
      quitApplicationButton_->OnClick().Select(show(PopupType::ApplicationQuit)),
      backOnSplash.Select(show(PopupType::ApplicationQuit)),
      secondChanceAcceptFailed.Select(show(PopupType::RewardedVideoUnavailable)),
      videoUnavailableClosed.Select(show(PopupType::InGameRewardedSecondChance)),
      endGameRetryButton_->OnClick().Where(rateDue).Select(show(PopupType::RateApplicationAfterEndGameRetry)),
      endGameNextLevelButton_->OnClick().Where(rateDue).Select(show(PopupType::RateApplicationAfterEndGameNext)),
      endGameHomeButton_->OnClick().Where(rateDue).Select(show(PopupType::RateApplicationAfterEndGameSplash)),
      firstTutorialPage,
      nextTutorialPage,
      rx::Observable<Social::WantToShowSocialLoginErrorPopup>(*socialLoginErrorRequests_)
          .Select(show(PopupType::SocialLoginError)),
  });
}

}  // namespace Velmora::Scripts::Popups
