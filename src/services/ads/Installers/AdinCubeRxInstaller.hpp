#pragma once
// Installs the ad layer: the stream of every ad-service event, the interstitial and rewarded
// results, and the controllers that start the service and run interstitials, rewarded videos
// and the banner.
// Streams are shared instances made when first needed; controllers are shared instances made
// when the container starts, resolvable also as their own class.
//
// Needs from elsewhere: sdk::IAdMediation, Common::Web::IInternetAvailableController, start-up's
// rx::IObservable<WantToInitializeAdinCubeInfo>, the menu flow's IWantToShowInterstitialStream,
// and the game's IAdinCubeAndroidKeyStream, IAdinCubeiOSKeyStream,
// IAdinCubeUserConsentActionStream, IBannerVisibilityStream, IWantToFetchRewardedStream and
// IWantToShowRewardedStream<TSourceInfo>.
//
// InstallDebugControllers adds the controllers that trace every ad event to the log and the
// screen; InstallBindings leaves them out, so only a composition that asks for them has them.

#include "platform/di/DiContainer.hpp"
#include "platform/di/Installer.hpp"
#include "services/ads/Controllers/AdInCubeBannerController.hpp"
#include "services/ads/Controllers/AdInCubeInitialisationController.hpp"
#include "services/ads/Controllers/AdInCubeInterstitialController.hpp"
#include "services/ads/Controllers/AdInCubeRewardedController.hpp"
#include "services/ads/Controllers/Debug/BannerDebugController.hpp"
#include "services/ads/Controllers/Debug/InterstitialDebugController.hpp"
#include "services/ads/Controllers/Debug/RewardedDebugController.hpp"
#include "services/ads/Controllers/IsInterstitialReadyController.hpp"
#include "services/ads/Controllers/IsRewardedVideoReadyController.hpp"
#include "services/ads/Streams/AdinCubeEventStream.hpp"
#include "services/ads/Streams/AdinCubeInterstitialResultStream.hpp"
#include "services/ads/Streams/AdinCubeRewardedResultStream.hpp"

namespace AdinCube {

template <typename TSourceInfo>
class AdinCubeRxInstaller : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    InstallBannerStreams(container);
    InstallInterstitialStreams(container);
    InstallRewardedStreams(container);
    InstallControllers(container);
  }

  static void InstallBannerStreams(di::DiContainer& container) {
    BindEvents<sdk::AdEvent::BannerClicked, sdk::AdEvent::BannerError, sdk::AdEvent::BannerLoaded,
               sdk::AdEvent::BannerShown>(container);
  }

  static void InstallInterstitialStreams(di::DiContainer& container) {
    BindEvents<sdk::AdEvent::InterstitialCached, sdk::AdEvent::InterstitialClicked, sdk::AdEvent::InterstitialError,
               sdk::AdEvent::InterstitialHidden, sdk::AdEvent::InterstitialShown>(container);
    BindStream<AdinCubeInterstitialResultStream>(container);
  }

  static void InstallRewardedStreams(di::DiContainer& container) {
    BindEvents<sdk::AdEvent::RewardedClicked, sdk::AdEvent::RewardedCompleted, sdk::AdEvent::RewardedError,
               sdk::AdEvent::RewardedFetched, sdk::AdEvent::RewardedFetchError, sdk::AdEvent::RewardedHidden,
               sdk::AdEvent::RewardedShown>(container);
    BindStream<AdinCubeRewardedResultStream<TSourceInfo>>(container);
  }

  static void InstallControllers(di::DiContainer& container) {
    BindController<AdInCubeInitialisationController>(container);
    BindController<AdInCubeInterstitialController>(container);
    BindController<IsInterstitialReadyController>(container);
    BindController<AdInCubeRewardedController<TSourceInfo>>(container);
    BindController<IsRewardedVideoReadyController<TSourceInfo>>(container);
    BindController<AdInCubeBannerController>(container);
  }

  // Needs the streams above (installed first) and sdk::IAdMediation.
  static void InstallDebugControllers(di::DiContainer& container) {
    namespace Debug = PluginsAdditions::AdinCubeAdditions::Rx::Controllers::Debug;
    BindController<Debug::BannerDebugController>(container);
    BindController<Debug::InterstitialDebugController>(container);
    BindController<Debug::RewardedDebugController>(container);
  }

 private:
  template <typename T>
  static void BindStream(di::DiContainer& container) {
    container.BindSingle<T>(typename T::Contracts{}, {.bindSelf = false, .lazy = true});
  }

  template <typename T>
  static void BindController(di::DiContainer& container) {
    container.BindSingle<T>(typename T::Contracts{}, {.bindSelf = true, .lazy = false});
  }

  template <sdk::AdEvent... Events>
  static void BindEvents(di::DiContainer& container) {
    (BindStream<AdinCubeEventStream<Events>>(container), ...);
  }
};

}  // namespace AdinCube
