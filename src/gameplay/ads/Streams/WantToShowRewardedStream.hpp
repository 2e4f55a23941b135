#pragma once
// Rewarded show requests: the sources prepared for a show are collected, and each time the
// advertisement menu has finished opening the first one collected since the previous time is
// asked for (the others are dropped). A source prepared while no advertisement menu is opening
// waits for the next time that menu is shown.

#include "core/reactive/AbstractHotStream.hpp"
#include "gameplay/ads/Contracts/IWantToPrepareForShowRewardedStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"
#include "services/ads/Contracts/ToImplementContracts.hpp"
#include "services/velmora_ads/Models/RewardedAdSourceType.hpp"

#include <vector>

namespace Velmora::Scripts::Ad {

class WantToShowRewardedStream final : public Common::Reactive::AbstractHotStream<RewardedAdSourceType>,
                                       public AdinCube::IWantToShowRewardedStream<RewardedAdSourceType> {
 public:
  using Contracts = di::Interfaces<AdinCube::IWantToShowRewardedStream<RewardedAdSourceType>>;

  void Inject(di::Injector& in) {
    in(wantToPrepareForShowRewardedStream);
    in(currentMenuStateStream);
  }

 protected:
  rx::Observable<RewardedAdSourceType> Describe() override {
    using Transitions::MenuState;
    rx::Observable<MenuState> advertisementShown =
        rx::Observable<MenuState>(*currentMenuStateStream).Where([](const MenuState& state) {
          return state.Current == Transitions::MenuType::AdvertisementMenu &&
                 state.TransitionState == Transitions::TransitionState::Done;
        });
    return rx::Observable<RewardedAdSourceType>(*wantToPrepareForShowRewardedStream)
        .Buffer(advertisementShown)
        .Where([](const std::vector<RewardedAdSourceType>& prepared) { return !prepared.empty(); })
        .Select([](const std::vector<RewardedAdSourceType>& prepared) { return prepared.front(); });
  }

 private:
  IWantToPrepareForShowRewardedStream<RewardedAdSourceType>* wantToPrepareForShowRewardedStream = nullptr;
  Transitions::ICurrentMenuStateStream* currentMenuStateStream = nullptr;
};

}  // namespace Velmora::Scripts::Ad
