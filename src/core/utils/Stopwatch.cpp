/*
 * Finished runs are summed in elapsed_, while a current run exists only as startedAt_, which has
 * meaning only while running_ is true.
 */
#include "core/utils/Stopwatch.hpp"

namespace Common::Utils {

void Stopwatch::Start() {
  if (running_) return;
  startedAt_ = Clock::now();
  running_ = true;
}

void Stopwatch::Stop() {
  if (!running_) return;
  elapsed_ += Clock::now() - startedAt_;
  running_ = false;
}

void Stopwatch::Reset() {
  elapsed_ = {};
  running_ = false;
}

int64_t Stopwatch::ElapsedMilliseconds() const {
  Clock::duration total = elapsed_;
  if (running_) total += Clock::now() - startedAt_;
  // Cut to milliseconds after summing, so two runs of 0.6 ms give 1, not 0.
  return std::chrono::duration_cast<std::chrono::milliseconds>(total).count();
}

}  // namespace Common::Utils
