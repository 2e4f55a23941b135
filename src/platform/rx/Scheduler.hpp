#pragma once
// The main-thread scheduler that time and frame operators run on.
//
// The engine's runtime implements it and installs itself with SetMainThreadScheduler while it
// is alive. Contract:
// - Every action runs during the frame loop on the main thread, at the first frame at which
//   its time has come; never inside the call that scheduled it.
// - Game time stops while the time scale is 0; real time does not.
// - Actions due in the same frame run in due-time order, then in scheduling order.
// - Frame delays count frames whatever the time scale.
// - Disposing the returned subscription before the action ran cancels it.
// - A cancelled or finished action is released (operators keep themselves alive through
//   their pending actions, so holding on to one would keep a whole chain alive).

#include "platform/rx/Disposable.hpp"
#include "platform/rx/TimeKind.hpp"

#include <cstdint>
#include <functional>

namespace rx {

template <typename T>
class Observable;

class IMainThreadScheduler {
 public:
  virtual ~IMainThreadScheduler() = default;

  // Seconds on the given clock (game time or real time since start).
  virtual double Now(TimeKind kind) const = 0;
  virtual int64_t FrameCount() const = 0;

  // Runs `action` once, `delaySeconds` after now on the given clock (a delay <= 0 runs at the
  // next timer phase of the frame loop).
  virtual Subscription Schedule(TimeKind kind, double delaySeconds, std::function<void()> action) = 0;
  // Runs `action` once, `frames` frames from now (at least one).
  virtual Subscription ScheduleFrames(int64_t frames, std::function<void()> action) = 0;

  // Emits the frame count once per frame, in the update phase / once per fixed step.
  virtual Observable<int64_t> UpdateTicks() = 0;
  virtual Observable<int64_t> FixedUpdateTicks() = 0;
};

// The scheduler of the runtime alive on this thread; throws std::logic_error when none is.
IMainThreadScheduler& MainThreadScheduler();
IMainThreadScheduler* TryMainThreadScheduler();
// Installed by the runtime (nullptr when it goes away).
void SetMainThreadScheduler(IMainThreadScheduler* scheduler);

namespace detail {
// The delay the time operators hand to Schedule: NaN and negative delays become 0, so a bad
// input never reaches the scheduler's ordering of due times.
inline double ClampDelay(double seconds) { return seconds > 0 ? seconds : 0.0; }
}  // namespace detail

}  // namespace rx

// Last, so that the time operators (included at the end of Observable.hpp) see the
// declarations above whichever of the two headers is included first.
#include "platform/rx/Observable.hpp"
