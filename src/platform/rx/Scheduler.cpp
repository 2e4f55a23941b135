/*
 * Holds one scheduler pointer per thread, so a scheduler installed on one thread is not found by
 * lookups from another.
 */
#include "platform/rx/Scheduler.hpp"

#include <stdexcept>

namespace rx {
namespace {
// Not owned, so it must be reset before the scheduler is destroyed.
thread_local IMainThreadScheduler* current = nullptr;
}

IMainThreadScheduler& MainThreadScheduler() {
  if (!current) throw std::logic_error("No main-thread scheduler: time and frame streams need a running engine");
  return *current;
}

IMainThreadScheduler* TryMainThreadScheduler() { return current; }

void SetMainThreadScheduler(IMainThreadScheduler* scheduler) { current = scheduler; }

}  // namespace rx
