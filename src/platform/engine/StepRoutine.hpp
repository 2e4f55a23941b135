#pragma once
// StepRoutine: work done one step at a time, with a wait between two steps.
//
// - MoveNext runs the next step and answers true while another step waits, false once the last
//   step has run; from then on it runs nothing and keeps answering false.
// - RunAtEndsOfFrame drives the routine from the runtime instead: one step at each end of frame,
//   the first at the end of the frame it is called in (at the next one when called from an
//   end-of-frame action).
// - Stop ends the routine for good, also from inside one of its steps: no step runs after it,
//   and the end-of-frame waits still queued do nothing. Destroying the routine stops it (but
//   not from inside one of its own steps).
// - A routine runs once: Reset throws engine::NotSupportedError.
//
// A step that touches an owner which may be gone before the routine is driven checks the
// owner's LifeToken itself.

#include "platform/engine/LifeToken.hpp"

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

class Runtime;

class StepRoutine {
 public:
  using Step = std::function<void()>;

  explicit StepRoutine(std::vector<Step> steps);
  // Not copied or moved: queued end-of-frame waits refer to this routine.
  StepRoutine(const StepRoutine&) = delete;
  StepRoutine& operator=(const StepRoutine&) = delete;

  bool MoveNext();
  void RunAtEndsOfFrame(Runtime& runtime);
  void Stop();
  [[noreturn]] void Reset();

  // Every step has run.
  bool Finished() const { return next_ >= steps_.size(); }
  bool Stopped() const { return stopped_; }

 private:
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  bool stopped_ = false;
  // Killed by Stop: the end-of-frame waits still queued then do nothing.
  LifeToken life_;
};

}  // namespace engine
