#pragma once
// What the menu flow needs of the interstitial ads: whether one is ready, one result per show
// request, and the request to show one.

#include "contracts/ads/Models/AdinCubeInterstitialResultType.hpp"
#include "platform/rx/Rx.hpp"

namespace AdinCube {

// True while internet is available and an interstitial has loaded since the last show request.
class IIsInterstitialReadyController {
 public:
  virtual ~IIsInterstitialReadyController() = default;
  virtual rx::IReadOnlyReactiveProperty<bool>& IsInterstitialReady() = 0;
};

// The same readiness flag as a stream: its current value at once, then each change.
class IIsInterstitialReadyStream : public virtual rx::IObservable<bool> {};

// Exactly one Completed or Error per request: the first of its closed, failed or not-shown events.
class IAdinCubeInterstitialResultStream : public virtual rx::IObservable<AdinCubeInterstitialResultType> {};

// One empty value each time an interstitial is wanted.
class IWantToShowInterstitialStream : public virtual rx::IObservable<rx::Unit> {};

}  // namespace AdinCube
