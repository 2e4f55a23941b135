#include "platform/engine/Time.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {
// Frame deltas are sums of binary fractions: 0.02 s held as 0.0199999... must still count as
// one fixed step.
constexpr double kStepTolerance = 1e-9;
}  // namespace

void Time::SetTimeScale(double scale) {
  if (!std::isfinite(scale) || scale < 0.0)
    throw std::invalid_argument("Time scale must be a finite number >= 0, got " + std::to_string(scale));
  timeScale_ = scale;
}

int32_t Time::BeginFrame(double realDeltaSeconds) {
  const double real = std::isfinite(realDeltaSeconds) && realDeltaSeconds > 0.0 ? realDeltaSeconds : 0.0;
  ++frameCount_;
  realDelta_ = real;
  realTime_ += real;
  gameDelta_ = real * timeScale_;
  gameTime_ += gameDelta_;

  accumulator_ += gameDelta_;
  int32_t steps = 0;
  while (steps < kMaxFixedStepsPerFrame && accumulator_ + kStepTolerance >= kFixedDeltaTime) {
    accumulator_ -= kFixedDeltaTime;
    ++steps;
  }
  if (accumulator_ + kStepTolerance >= kFixedDeltaTime) {
    // Over budget: drop the whole steps left, keep the fraction of a step.
    accumulator_ = std::fmod(accumulator_, kFixedDeltaTime);
    if (accumulator_ + kStepTolerance >= kFixedDeltaTime) accumulator_ = 0.0;
  }
  if (accumulator_ < 0.0) accumulator_ = 0.0;
  return steps;
}

void Time::BeginFixedStep() {
  fixedTime_ += kFixedDeltaTime;
  inFixedStep_ = true;
}

void Time::EndFixedStep() { inFixedStep_ = false; }

}  // namespace engine
