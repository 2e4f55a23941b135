/*
 * Turns two injected streams into show and hide requests. The chains share no state: the hide
 * follows the Opened state that comes back on the popup stream, not the show request itself, so a
 * show that never opens is never declined.
 */
#include "gameplay/installers/SecondChanceDecliner.hpp"

#include "gameplay/shooting/ShootBallScript.hpp"

namespace Velmora::Scripts::Game::Installers {

using Popups::PopupType;

void SecondChanceDecliner::Inject(di::Injector& in) {
  in(secondChanceRequests_);
  in(popupStates_);
}

void SecondChanceDecliner::InitializeController() {
  Disposable.Add(rx::Observable<Shooting::WantToAskForRewardedDueToSecondChance>(*secondChanceRequests_)
                     .DelayFrame(1)
                     .Subscribe([this](const Shooting::WantToAskForRewardedDueToSecondChance&) {
                       shows_.OnNext(Show(PopupType::InGameRewardedSecondChance));
                     }));
  Disposable.Add(rx::Observable<::Popups::PopupState<PopupType>>(*popupStates_)
                     .Where([](const ::Popups::PopupState<PopupType>& state) {
                       // The stream can carry other popups and other transition states; without
                       // both tests those would be answered with a Decline too.
                       return state.CustomInfo == PopupType::InGameRewardedSecondChance &&
                              state.TransitionState == ::Popups::PopupTransitionState::Opened;
                     })
                     .DelayFrame(1)
                     .Subscribe([this](const ::Popups::PopupState<PopupType>&) {
                       hides_.OnNext(Hide(::Popups::PopupClosingReason::Decline));
                     }));
}

}  // namespace Velmora::Scripts::Game::Installers
