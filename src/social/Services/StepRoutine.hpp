#pragma once
// StepRoutine: work run piece by piece by whoever drives it, one step per MoveNext.
//
// MoveNext runs the next step and returns true while the routine waits before its next step (for
// the end of the frame), false once the last step has run; after that it runs nothing and keeps
// returning false. A routine cannot be started over: Reset throws NotSupportedException.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Social {

class StepRoutine {
 public:
  using Step = std::function<void()>;

  explicit StepRoutine(std::vector<Step> steps) : steps_(std::move(steps)) {}

  bool MoveNext();
  void Reset();

 private:
  std::vector<Step> steps_;
  std::size_t next_ = 0;
};

}  // namespace Social
