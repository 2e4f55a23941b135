#pragma once
// What the game reads of the rewarded videos: whether one is ready, and one result per show
// request.

#include "platform/rx/Rx.hpp"
#include "services/ads/Models/AdinCubeRewardedResult.hpp"

namespace AdinCube {

// True while internet is available and a video has loaded since the last show request.
class IIsRewardedVideoReadyController {
 public:
  virtual ~IIsRewardedVideoReadyController() = default;
  virtual rx::IReadOnlyReactiveProperty<bool>& IsRewardedVideoReady() = 0;
};

// The same readiness flag as a stream: its current value at once, then each change.
class IIsRewardedVideoReadyStream : public virtual rx::IObservable<bool> {};

// At most one result per show request, with the request's source.
template <typename TSourceInfo>
class IAdinCubeRewardedResultStream : public virtual rx::IObservable<AdinCubeRewardedResult<TSourceInfo>> {};

// One empty value, a frame later, for each rewarded show request that showed nothing.
class IAdinCubeRewardedNotShownStream : public virtual rx::IObservable<rx::Unit> {};

}  // namespace AdinCube
