#pragma once
// Time: the clocks of one runtime.
//
// - Real time advances by each frame's real delta (a fixed frame delta in headless runs, the
//   measured delta in windowed runs) and ignores the time scale.
// - Game time advances by the real delta times the time scale; it stands still at scale 0.
// - Fixed steps of kFixedDeltaTime seconds run on game time: the game delta feeds an
//   accumulator and each whole step it holds is one fixed step, at most
//   kMaxFixedStepsPerFrame per frame. Whole steps beyond that are dropped (the fraction of a
//   step is kept), so a long stall never snowballs into ever longer frames.
// - While a fixed step runs, GameTime() and DeltaTime() read the fixed-step clock, so code
//   in FixedUpdate sees the fixed delta.

#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr double kFixedDeltaTime = 0.02;
  static constexpr int32_t kMaxFixedStepsPerFrame = 5;

  // Game time in seconds (the fixed-step time while a fixed step runs).
  double GameTime() const { return inFixedStep_ ? fixedTime_ : gameTime_; }
  // Scaled delta of this frame (the fixed delta while a fixed step runs).
  double DeltaTime() const { return inFixedStep_ ? kFixedDeltaTime : gameDelta_; }
  // Game time at the start of this frame, whatever phase is running.
  double FrameGameTime() const { return gameTime_; }
  double RealTime() const { return realTime_; }
  double RealDeltaTime() const { return realDelta_; }
  double FixedTime() const { return fixedTime_; }
  double FixedDeltaTime() const { return kFixedDeltaTime; }
  int64_t FrameCount() const { return frameCount_; }
  bool InFixedStep() const { return inFixedStep_; }

  double TimeScale() const { return timeScale_; }
  // Takes effect from the next frame. Throws std::invalid_argument for a negative, NaN or
  // infinite scale (the scale stays as it was).
  void SetTimeScale(double scale);

  // ---- driven by the runtime ----
  // Starts a frame of `realDeltaSeconds` (negative or NaN counts as 0) and returns how many
  // fixed steps it runs.
  int32_t BeginFrame(double realDeltaSeconds);
  void BeginFixedStep();
  void EndFixedStep();

 private:
  double gameTime_ = 0.0;
  double gameDelta_ = 0.0;
  double realTime_ = 0.0;
  double realDelta_ = 0.0;
  double fixedTime_ = 0.0;
  double accumulator_ = 0.0;
  double timeScale_ = 1.0;
  int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
