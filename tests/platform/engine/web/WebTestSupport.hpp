#pragma once
// Shared pieces of the background-fetch tests: a scratch folder, and a wait for a worker's
// result to reach the main thread's queue.

#include "platform/engine/Runtime.hpp"

#include "support/ScratchFolder.hpp"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace engine::testing {

using ScratchFolder = testing_support::ScratchFolder;

// Waits (without stepping frames) until something is queued for the main thread. The bound only
// keeps a broken build from hanging; a worker reading a small file needs microseconds.
inline bool WaitForPostedTask(Runtime& runtime) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (runtime.dispatcher().PendingCount() == 0) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

}  // namespace engine::testing
