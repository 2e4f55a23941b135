#pragma once
// One stream per event of the ad service. Error events carry the service's message; every other
// event carries an empty value.

#include "platform/rx/Rx.hpp"
#include "platform/sdk/ads/AdEvent.hpp"

#include <string>
#include <type_traits>

namespace AdinCube {

template <sdk::AdEvent E>
using AdinCubeEventValue =
    std::conditional_t<E == sdk::AdEvent::BannerError || E == sdk::AdEvent::InterstitialError ||
                           E == sdk::AdEvent::RewardedError || E == sdk::AdEvent::RewardedFetchError,
                       std::string, rx::Unit>;

template <sdk::AdEvent E>
class IAdinCubeEventStream : public virtual rx::IObservable<AdinCubeEventValue<E>> {};

using IAdinCubeBannerClickedStream = IAdinCubeEventStream<sdk::AdEvent::BannerClicked>;
using IAdinCubeBannerErrorStream = IAdinCubeEventStream<sdk::AdEvent::BannerError>;
using IAdinCubeBannerLoadedStream = IAdinCubeEventStream<sdk::AdEvent::BannerLoaded>;
using IAdinCubeBannerShownStream = IAdinCubeEventStream<sdk::AdEvent::BannerShown>;
using IAdinCubeInterstitialCachedStream = IAdinCubeEventStream<sdk::AdEvent::InterstitialCached>;
using IAdinCubeInterstitialClickedStream = IAdinCubeEventStream<sdk::AdEvent::InterstitialClicked>;
using IAdinCubeInterstitialErrorStream = IAdinCubeEventStream<sdk::AdEvent::InterstitialError>;
using IAdinCubeInterstitialHiddenStream = IAdinCubeEventStream<sdk::AdEvent::InterstitialHidden>;
using IAdinCubeInterstitialShownStream = IAdinCubeEventStream<sdk::AdEvent::InterstitialShown>;
using IAdinCubeRewardedClickedStream = IAdinCubeEventStream<sdk::AdEvent::RewardedClicked>;
using IAdinCubeRewardedCompletedStream = IAdinCubeEventStream<sdk::AdEvent::RewardedCompleted>;
using IAdinCubeRewardedErrorStream = IAdinCubeEventStream<sdk::AdEvent::RewardedError>;
using IAdinCubeRewardedFetchErrorStream = IAdinCubeEventStream<sdk::AdEvent::RewardedFetchError>;
using IAdinCubeRewardedFetchedStream = IAdinCubeEventStream<sdk::AdEvent::RewardedFetched>;
using IAdinCubeRewardedHiddenStream = IAdinCubeEventStream<sdk::AdEvent::RewardedHidden>;
using IAdinCubeRewardedShownStream = IAdinCubeEventStream<sdk::AdEvent::RewardedShown>;

// One empty value each time a consent action has been applied after the app keys; the latest
// is replayed to a late subscriber.
class IAdinCubeInitializedStream : public virtual rx::IObservable<rx::Unit> {};

// One empty value, a frame later, for each interstitial show request that showed nothing, so
// that the request still gets a result.
class IAdinCubeInterstitialNotShownStream : public virtual rx::IObservable<rx::Unit> {};

}  // namespace AdinCube
