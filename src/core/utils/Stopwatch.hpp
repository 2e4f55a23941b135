#pragma once
// Stopwatch: measures real (steady-clock) time between Start and Stop, in whole milliseconds,
// summed over every Start..Stop until Reset. Start while running and Stop while stopped change
// nothing; ElapsedMilliseconds also counts the time of a run still going. Reset stops it at zero.

#include <chrono>
#include <cstdint>

namespace Common::Utils {

class Stopwatch {
 public:
  void Start();
  void Stop();
  void Reset();
  int64_t ElapsedMilliseconds() const;

 private:
  using Clock = std::chrono::steady_clock;
  Clock::duration elapsed_{};
  Clock::time_point startedAt_{};
  bool running_ = false;
};

}  // namespace Common::Utils
