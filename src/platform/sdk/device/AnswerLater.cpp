/*
 * Runs a callback later, either as a posted task or from a real-time timer, depending on the
 * delay.
 */
#include "platform/sdk/device/AnswerLater.hpp"

#include "platform/engine/Runtime.hpp"

#include <algorithm>
#include <cmath>

namespace sdk {

void AnswerLater(engine::Runtime& runtime, std::weak_ptr<const void> owner, double delaySeconds, double maxDelaySeconds,
                 std::function<void()> answer) {
  if (!std::isfinite(delaySeconds) || delaySeconds <= 0.0) {
    runtime.Post(std::move(owner), std::move(answer));
    return;
  }
  // A 30-second delay with a maximum of 10 waits 10; a negative maximum counts as 0 and posts
  // instead.
  const double delay = std::min(delaySeconds, std::max(maxDelaySeconds, 0.0));
  if (delay <= 0.0) {
    runtime.Post(std::move(owner), std::move(answer));
    return;
  }
  runtime.scheduler().Schedule(rx::TimeKind::Real, delay, [owner = std::move(owner), answer = std::move(answer)] {
    // Checked when the timer fires, not when it is set.
    if (!owner.expired()) answer();
  });
}

}  // namespace sdk
