/*
 * Runs a list of steps one per call, or one per end of frame by queueing a new wait after each
 * step that leaves more to do.
 */
#include "platform/engine/StepRoutine.hpp"

#include "platform/engine/NotSupportedError.hpp"
#include "platform/engine/Runtime.hpp"

#include <utility>

namespace engine {

StepRoutine::StepRoutine(std::vector<Step> steps) : steps_(std::move(steps)) {}

bool StepRoutine::MoveNext() {
  if (stopped_ || Finished()) return false;
  // Advanced before the call, so a step that throws is not run again.
  const std::size_t current = next_++;
  if (steps_[current]) steps_[current]();
  return !stopped_ && !Finished();
}

void StepRoutine::RunAtEndsOfFrame(Runtime& runtime) {
  if (stopped_ || Finished()) return;
  runtime.WaitForEndOfFrame([this, &runtime, alive = life_.Watch()] {
    // The token is tested first, since `this` may already be gone.
    if (!alive.expired() && MoveNext()) RunAtEndsOfFrame(runtime);
  });
}

void StepRoutine::Stop() {
  stopped_ = true;
  life_.Kill();
}

void StepRoutine::Reset() { throw NotSupportedError("Not supported: the routine cannot be reset"); }

}  // namespace engine
