/*
 * Adds the game's ad streams, one service and one controller to a dependency container. Bound
 * classes meet through interfaces and not by concrete type: an accepted second-chance popup makes
 * WantToPrepareForShowRewardedStream emit a source, which WantToShowRewardedStream holds until the
 * advertisement menu has opened. Other things they inject, such as the menu state, remote values
 * and ad events, are not bound here and have to be bound elsewhere.
 */
#pragma once
// The game's side of the ad layer: its app keys, consent action, banner visibility, rewarded
// requests and the interstitial gate. Installed after the ad layer (AdinCubeRxInstaller with
// the game's RewardedAdSourceType).

#include "core/injection/ContainerExtensions.hpp"
#include "gameplay/ads/Controllers/InterstitialAllowedController.hpp"
#include "gameplay/ads/Services/GetFirebaseRewardedTagInfoForAdService.hpp"
#include "gameplay/ads/Streams/AdinCubeAndroidKeyStream.hpp"
#include "gameplay/ads/Streams/AdinCubeUserConsentActionStream.hpp"
#include "gameplay/ads/Streams/AdinCubeiOSKeyStream.hpp"
#include "gameplay/ads/Streams/BannerVisibilityStream.hpp"
#include "gameplay/ads/Streams/WantToFetchRewardedStream.hpp"
#include "gameplay/ads/Streams/WantToPrepareForShowRewardedStream.hpp"
#include "gameplay/ads/Streams/WantToShowExtraInterstitialStream.hpp"
#include "gameplay/ads/Streams/WantToShowRewardedStream.hpp"
#include "platform/di/Installer.hpp"

namespace Velmora::Scripts::Ad {

class AdInstaller : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    using Bind = Common::Injection::ContainerExtensions;
    Bind::BindStream<AdinCubeAndroidKeyStream>(container);
    Bind::BindStream<AdinCubeiOSKeyStream>(container);
    Bind::BindStream<BannerVisibilityStream>(container);
    Bind::BindStream<WantToFetchRewardedStream>(container);
    // Never emits, but is bound so that its contract can still be resolved.
    Bind::BindStream<WantToShowExtraInterstitialStream>(container);
    Bind::BindStream<WantToShowRewardedStream>(container);
    Bind::BindStream<AdinCubeUserConsentActionStream>(container);
    // Supplies the contract that WantToShowRewardedStream injects as its source of prepared
    // videos.
    Bind::BindStream<WantToPrepareForShowRewardedStream>(container);
    Bind::BindService<GetFirebaseRewardedTagInfoForAdService>(container);
    Bind::BindController<InterstitialAllowedController>(container);
  }
};

}  // namespace Velmora::Scripts::Ad
