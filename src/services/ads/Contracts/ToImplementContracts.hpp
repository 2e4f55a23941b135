#pragma once
// What the game supplies to the ad layer: the app keys, the player's consent, whether a banner
// is wanted, and its rewarded-video requests.

#include "platform/rx/Rx.hpp"
#include "services/ads/Models/AdinCubeConsentAction.hpp"

#include <string>

namespace AdinCube {

// The Android app key (one value).
class IAdinCubeAndroidKeyStream : public virtual rx::IObservable<std::string> {};
// The iOS app key (one value).
class IAdinCubeiOSKeyStream : public virtual rx::IObservable<std::string> {};
// The consent action to apply; each new value is applied again.
class IAdinCubeUserConsentActionStream : public virtual rx::IObservable<AdinCubeConsentAction> {};
// Whether a banner is wanted.
class IBannerVisibilityStream : public virtual rx::IObservable<bool> {};
// One empty value per wanted rewarded-video load.
class IWantToFetchRewardedStream : public virtual rx::IObservable<rx::Unit> {};
// The source that wants a rewarded video shown now.
template <typename TSourceInfo>
class IWantToShowRewardedStream : public virtual rx::IObservable<TSourceInfo> {};

}  // namespace AdinCube
