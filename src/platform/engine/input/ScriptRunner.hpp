#pragma once
// ScriptRunner: plays a script's steps into a runtime, frame by frame.
//
// BeforeFrame() runs, before each frame, every step up to the next wait that has not elapsed;
// its input goes through the runtime's scripted input source, so the frame that follows
// delivers it. A wait of N frames lets N frames run before the next step; time waits end at
// the first frame at which their game or real time has passed.
//
// A waitFor step waits until its button can be clicked (active, interactable, the topmost
// catcher at its centre); when its time limit passes first, the run is logged as failed and the
// runtime is asked to quit.
//
// Click, waitFor, internet and ad-fill steps are carried out by handlers that the layers owning those
// features install; without a handler the step is logged as skipped.

#include "platform/engine/input/Script.hpp"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Runtime;

class ScriptRunner {
 public:
  ScriptRunner(Runtime& runtime, std::vector<ScriptStep> steps);

  void BeforeFrame();
  bool Finished() const { return next_ >= steps_.size() && !waiting_; }
  std::size_t StepsDone() const { return next_; }

  // Whether the button under a scene identifier can be clicked now (waitFor steps).
  void SetClickableQuery(std::function<bool(const std::string& target)> query) { clickable_ = std::move(query); }
  // True once a waitFor step ran out of time; the runner then stops the runtime.
  bool Failed() const { return failed_; }
  void SetClickHandler(std::function<void(const std::string& target)> handler) { click_ = std::move(handler); }
  void SetInternetHandler(std::function<void(bool reachable)> handler) { internet_ = std::move(handler); }
  void SetAdFillHandler(std::function<void(double fillRate)> handler) { adFill_ = std::move(handler); }

 private:
  bool WaitElapsed() const;
  // Fails the run when a waitFor step's time limit has passed.
  void CheckTimeLimit();
  void Run(const ScriptStep& step);

  Runtime& runtime_;
  std::vector<ScriptStep> steps_;
  std::size_t next_ = 0;
  bool waiting_ = false;
  ScriptStepKind waitKind_ = ScriptStepKind::WaitFrames;
  int64_t waitUntilFrame_ = 0;
  double waitUntilTime_ = 0.0;
  std::function<void(const std::string&)> click_;
  std::function<void(bool)> internet_;
  std::function<void(double)> adFill_;
  std::function<bool(const std::string&)> clickable_;
  std::string waitTarget_;
  bool failed_ = false;
};

}  // namespace engine
