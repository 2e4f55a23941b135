#pragma once
// The second chance paid by a rewarded video: each time its popup has closed because the player
// accepted it, the source InGameRewardedSecondChance; the advertisement menu is then requested
// for it.

#include "core/reactive/AbstractHotStream.hpp"
#include "gameplay/ads/Contracts/IWantToPrepareForShowRewardedStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "screen_flow/popups/Entities/PopupState.hpp"
#include "screen_flow/velmora_popups/Entities/PopupType.hpp"
#include "services/velmora_ads/Models/RewardedAdSourceType.hpp"

namespace Velmora::Scripts::Ad {

class WantToPrepareForShowRewardedStream final : public Common::Reactive::AbstractHotStream<RewardedAdSourceType>,
                                                 public IWantToPrepareForShowRewardedStream<RewardedAdSourceType> {
 public:
  using Contracts = di::Interfaces<IWantToPrepareForShowRewardedStream<RewardedAdSourceType>>;
  using PopupState = ::Popups::PopupState<Popups::PopupType>;

  void Inject(di::Injector& in) { in(popupCurrentStateStream); }

 protected:
  rx::Observable<RewardedAdSourceType> Describe() override {
    return rx::Observable<PopupState>(*popupCurrentStateStream)
        .Where([](const PopupState& state) {
          return state.CustomInfo == Popups::PopupType::InGameRewardedSecondChance &&
                 state.ClosingReason == ::Popups::PopupClosingReason::Accept &&
                 state.TransitionState == ::Popups::PopupTransitionState::Closed;
        })
        .Select([](const PopupState&) { return RewardedAdSourceType::InGameRewardedSecondChance; });
  }

 private:
  rx::IObservable<PopupState>* popupCurrentStateStream = nullptr;
};

}  // namespace Velmora::Scripts::Ad
