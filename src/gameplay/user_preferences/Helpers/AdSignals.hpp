#pragma once
// The two moments the app-wide audio sources follow: an ad is on its way (an interstitial or a
// rewarded video asked for), and an ad has answered (any result of either kind).

#include "contracts/ads/Contracts/InterstitialContracts.hpp"
#include "platform/rx/Rx.hpp"
#include "services/ads/Contracts/RewardedContracts.hpp"
#include "services/ads/Contracts/ToImplementContracts.hpp"
#include "services/velmora_ads/Models/RewardedAdSourceType.hpp"

namespace Velmora::Scripts::UserPreferences {

inline rx::Observable<rx::Unit> AdRequested(AdinCube::IWantToShowInterstitialStream& interstitials,
                                            AdinCube::IWantToShowRewardedStream<Ad::RewardedAdSourceType>& rewarded) {
  return rx::Observable<rx::Unit>(interstitials)
      .Merge(rx::Observable<Ad::RewardedAdSourceType>(rewarded).Select(
          [](Ad::RewardedAdSourceType) { return rx::Unit{}; }));
}

inline rx::Observable<rx::Unit> AdAnswered(
    AdinCube::IAdinCubeRewardedResultStream<Ad::RewardedAdSourceType>& rewardedResults,
    AdinCube::IAdinCubeInterstitialResultStream& interstitialResults) {
  using RewardedResult = AdinCube::AdinCubeRewardedResult<Ad::RewardedAdSourceType>;
  return rx::Observable<RewardedResult>(rewardedResults)
      .Select([](const RewardedResult&) { return rx::Unit{}; })
      .Merge(rx::Observable<AdinCube::AdinCubeInterstitialResultType>(interstitialResults)
                 .Select([](AdinCube::AdinCubeInterstitialResultType) { return rx::Unit{}; }));
}

}  // namespace Velmora::Scripts::UserPreferences
