#pragma once
// Steps frames until a background fetch has been answered. Fetches read files on a worker
// thread, so a frame may pass before the answer is queued; the bound only keeps a broken build
// from hanging.

#include "platform/engine/Runtime.hpp"

#include <chrono>
#include <functional>
#include <thread>

namespace testing_support {

inline bool StepUntilAnswered(engine::Runtime& runtime, const std::function<bool()>& answered) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!answered()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    if (runtime.dispatcher().PendingCount() == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    runtime.Step();
  }
  return true;
}

}  // namespace testing_support
