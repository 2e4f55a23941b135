/*
 * Runs at most one stored step per call, with next_ as a position that moves forward until the
 * steps run out.
 */
#include "social/Services/StepRoutine.hpp"

#include "social/Services/NotSupportedException.hpp"

namespace Social {

bool StepRoutine::MoveNext() {
  if (next_ >= steps_.size()) return false;
  // Moved on before the step runs, so a step that throws is not run again. With three steps, the
  // calls return true, true, false.
  const std::size_t current = next_++;
  if (steps_[current]) steps_[current]();
  return next_ < steps_.size();
}

void StepRoutine::Reset() { throw NotSupportedException("This routine cannot be reset"); }

}  // namespace Social
