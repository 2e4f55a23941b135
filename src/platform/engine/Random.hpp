#pragma once
// The run's random numbers. Headless runs seed it from the command line, so a run with the same
// seed and script is repeatable; game code draws from it instead of its own generators.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0) : engine_(seed) {}

  void Seed(uint64_t seed) { engine_.seed(seed); }
  // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int32_t Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int64_t> d(minInclusive, static_cast<int64_t>(maxExclusive) - 1);
    return static_cast<int32_t>(d(engine_));
  }
  // A number in [minInclusive, maxInclusive].
  double Range(double minInclusive, double maxInclusive) {
    if (!(maxInclusive > minInclusive)) return minInclusive;
    std::uniform_real_distribution<double> d(minInclusive, maxInclusive);
    return d(engine_);
  }
  uint64_t Next() { return engine_(); }
  std::mt19937_64& Engine() { return engine_; }

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
