#pragma once
// DelayFrame: passes each value `frames` frames later; completion comes the same number of
// frames after the source completed, so pending values are delivered first. An error is
// passed on at once.
//
//   frames:         |f1 |f2 |f3 |f4 |
//   source:         -1---2---|
//   DelayFrame(2):  ---------1---2---|
//
// Frames are counted whatever the time scale. A count of 0 delays to the next frame (the
// scheduler never runs an action inside the call that scheduled it); a negative count is
// rejected.

#include "platform/rx/Observable.hpp"
#include "platform/rx/operators/DelayObserver.hpp"

namespace rx {

template <typename T>
Observable<T> Observable<T>::DelayFrame(int64_t frames) const {
  if (frames < 0) throw std::invalid_argument("DelayFrame needs a frame count of at least 0");
  detail::DelayTiming timing;
  timing.inFrames = true;
  timing.frames = frames;
  return detail::DelayBy(*this, timing);
}

}  // namespace rx
