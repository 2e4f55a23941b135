/*
 * Turns button clicks and the back key into hide requests that carry a closing reason. The reason
 * matters beyond the closing itself: the show requests read it from the closed state to decide
 * which popup follows, for example after AcceptError or Next.
 */
#include "gameplay/popups/Streams/WantToHidePopupStream.hpp"

#include "platform/engine/ui/Button.hpp"
#include "screen_flow/popups/Controllers/IPopupController.hpp"
#include "screen_flow/popups/Entities/PopupState.hpp"
#include "screen_flow/transitions/Streams/WantToBackStream.hpp"
#include "services/ads/Contracts/RewardedContracts.hpp"

#include <vector>

namespace Velmora::Scripts::Popups {

using ::Popups::PopupClosingReason;
using ::Popups::PopupTransitionState;

void WantToHidePopupStream::Inject(di::Injector& in) {
  in(acceptButton_, kAcceptButtonId);
  // Button i and reason i come from the same kButtons entry, so Describe can pair them by index.
  for (std::size_t i = 0; i < kButtons.size(); ++i) in(buttons_[i], kButtons[i].first);
  in(wantToBackStream_);
  in(popupController_);
  in(isRewardedVideoReadyController_);
}

rx::Observable<WantToHidePopupStream::Request> WantToHidePopupStream::Describe() {
  auto* popups = popupController_;
  auto* rewarded = isRewardedVideoReadyController_;

  std::vector<rx::Observable<Request>> sources;
  // The two extra places are for the accept button and the back key, which are not in kButtons.
  sources.reserve(kButtons.size() + 2);
  // Accepting the second-chance offer with no video to show fails at once, so that the player
  // learns that no video is available instead of waiting for one.
  sources.push_back(acceptButton_->OnClick().Select([popups, rewarded](rx::Unit) {
    const auto& state = popups->CurrentPopupState().Value();
    // Evaluated at the click. All three conditions must hold for AcceptError; accepting any other
    // popup, or the offer with a video ready, gives a plain Accept.
    const bool acceptFails = state.TransitionState == PopupTransitionState::Opened &&
                             state.CustomInfo == PopupType::InGameRewardedSecondChance &&
                             !rewarded->IsRewardedVideoReady().Value();
    return Request(acceptFails ? PopupClosingReason::AcceptError : PopupClosingReason::Accept);
  }));
  for (std::size_t i = 0; i < kButtons.size(); ++i)
    sources.push_back(
        buttons_[i]->OnClick().Select([reason = kButtons[i].second](rx::Unit) { return Request(reason); }));
  sources.push_back(rx::Observable<rx::Unit>(*wantToBackStream_)
                        .Where([popups](rx::Unit) {
                          // Drops the back key unless a popup is fully open, so the key stays free
                          // for other uses.
                          return popups->CurrentPopupState().Value().TransitionState == PopupTransitionState::Opened;
                        })
                        .Select([](rx::Unit) { return Request(PopupClosingReason::Back); }));
  return rx::Merge(std::move(sources));
}

}  // namespace Velmora::Scripts::Popups
