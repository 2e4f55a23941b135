#pragma once
// The boot scene's one-shot routine: once run, it waits for the end of the current frame, then
// for the end of the next frame, then asks the scene manager for the scene with the given build
// index in single mode (which unloads the boot scene at that frame's safe point). So the next
// scene is requested at the end of the frame after the one the routine was run in, never
// earlier.
//
// It cannot be reset (Common::NotSupportedException); Dispose stops it for good, and a routine
// disposed before its last step requests nothing. It is disposed when destroyed. A step that
// finds the optional `cancelled` check true disposes it (its owner is being destroyed: a destroy
// asked for during a frame only happens after that frame's end-of-frame steps).

#include "platform/engine/StepRoutine.hpp"

#include <cstdint>
#include <functional>

namespace engine {
class Runtime;
}

namespace Loading {

class LoadNextSceneRoutine {
 public:
  LoadNextSceneRoutine(engine::Runtime& runtime, int32_t sceneBuildIndex, std::function<bool()> cancelled = {});
  LoadNextSceneRoutine(const LoadNextSceneRoutine&) = delete;
  LoadNextSceneRoutine& operator=(const LoadNextSceneRoutine&) = delete;
  ~LoadNextSceneRoutine();

  // std::logic_error when run twice.
  void Run();
  [[noreturn]] void Reset();
  void Dispose();

  bool Running() const { return started_ && !finished_ && !Disposed(); }
  // The next scene was asked for.
  bool Finished() const { return finished_; }
  bool Disposed() const { return routine_.Stopped(); }

 private:
  bool CancelledNow();

  engine::Runtime& runtime_;
  int32_t sceneBuildIndex_;
  std::function<bool()> cancelled_;
  bool started_ = false;
  bool finished_ = false;
  // Its first step waits out the current frame, its second asks for the scene.
  engine::StepRoutine routine_;
};

}  // namespace Loading
