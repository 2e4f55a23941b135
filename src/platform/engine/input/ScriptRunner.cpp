/*
 * Carries out script steps in order, before frames. BeforeFrame passes actions to Run until it
 * meets a wait that is not over, then picks up from there on a later call. The wait's kind, end
 * and target are kept in members that WaitElapsed and CheckTimeLimit read. Actions go to the
 * scripted input, the application or runtime, or to callbacks, and are skipped with a warning when
 * their callback is not set.
 */
#include "platform/engine/input/ScriptRunner.hpp"

#include "platform/engine/Runtime.hpp"
#include "platform/log/Log.hpp"

#include <limits>

namespace engine {
namespace {

// The frame a wait ends at. The sum saturates: the longest wait lasts for good instead of
// wrapping round to a frame long past.
int64_t FrameAfter(int64_t now, int64_t frames) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  // The limit is compared by subtraction because the sum itself could overflow, which is undefined
  // for signed numbers. At frame 10 with the largest possible count, kMax - frames is 0, so the
  // result is kMax.
  if (frames > 0 && now > kMax - frames) return kMax;
  if (frames < 0 && now < kMin - frames) return kMin;
  return now + frames;
}

}  // namespace

ScriptRunner::ScriptRunner(Runtime& runtime, std::vector<ScriptStep> steps)
    : runtime_(runtime), steps_(std::move(steps)) {}

// One time member serves both clocks, so the kind decides which clock it is compared with.
// Reaching the end exactly counts as elapsed, so a wait of zero is over at once.
bool ScriptRunner::WaitElapsed() const {
  const Time& time = runtime_.time();
  switch (waitKind_) {
    case ScriptStepKind::WaitFrames:
      return time.FrameCount() >= waitUntilFrame_;
    case ScriptStepKind::WaitGameSeconds:
      return time.GameTime() >= waitUntilTime_;
    case ScriptStepKind::WaitRealSeconds:
      return time.RealTime() >= waitUntilTime_;
    case ScriptStepKind::WaitForButton:
      return clickable_ && clickable_(waitTarget_);
    default:
      return true;
  }
}

void ScriptRunner::CheckTimeLimit() {
  // Only button waits can time out. The failed flag keeps later frames of the same wait from
  // logging the error and quitting again.
  if (waitKind_ != ScriptStepKind::WaitForButton || failed_ || runtime_.time().RealTime() < waitUntilTime_) return;
  failed_ = true;
  logging::Error("Script: \"{}\" could not be clicked in time; the run stops", waitTarget_);
  runtime_.Quit();
}

void ScriptRunner::BeforeFrame() {
  if (waiting_) {
    // The wait is tested before its limit, so a button that becomes clickable just as time runs
    // out still counts.
    if (!WaitElapsed()) {
      CheckTimeLimit();
      return;
    }
    waiting_ = false;
  }
  while (next_ < steps_.size()) {
    // The position moves on before the step runs, so neither a finished nor a skipped step is
    // repeated.
    const ScriptStep& step = steps_[next_++];
    const Time& time = runtime_.time();
    switch (step.kind) {
      case ScriptStepKind::WaitFrames:
        waitKind_ = step.kind;
        // A wait of 3 frames begun at frame 10 ends when the count reaches 13.
        waitUntilFrame_ = FrameAfter(time.FrameCount(), step.frames);
        break;
      case ScriptStepKind::WaitGameSeconds:
        waitKind_ = step.kind;
        waitUntilTime_ = time.GameTime() + step.seconds;
        break;
      case ScriptStepKind::WaitRealSeconds:
        waitKind_ = step.kind;
        waitUntilTime_ = time.RealTime() + step.seconds;
        break;
      case ScriptStepKind::WaitForButton:
        waitKind_ = step.kind;
        waitTarget_ = step.text;
        // The limit is measured in real time, so it does not depend on how game time advances.
        waitUntilTime_ = time.RealTime() + step.seconds;
        if (!clickable_) logging::Warning("Script: no interface to wait for \"{}\" on yet; step skipped", step.text);
        // This continues the outer loop with the next step, bypassing the wait test below.
        if (!clickable_) continue;
        break;
      default:
        Run(step);
        continue;
    }
    // A wait that is already over lets the next step run in the same call. Otherwise the limit is
    // checked at once, so a button wait with a limit of 0 fails without another frame.
    if (!WaitElapsed()) {
      CheckTimeLimit();
      waiting_ = true;
      return;
    }
  }
}

void ScriptRunner::Run(const ScriptStep& step) {
  ScriptedInputSource& input = runtime_.scriptedInput();
  switch (step.kind) {
    case ScriptStepKind::Click:
      if (click_)
        click_(step.text);
      else
        logging::Warning("Script: no interface to click \"{}\" on yet; step skipped", step.text);
      break;
    case ScriptStepKind::Tap:
      input.Tap({step.x, step.y});
      break;
    case ScriptStepKind::KeyPress:
      input.KeyPress(step.text);
      break;
    case ScriptStepKind::KeyDown:
      input.KeyDown(step.text);
      break;
    case ScriptStepKind::KeyUp:
      input.KeyUp(step.text);
      break;
    case ScriptStepKind::Focus:
      runtime_.application().SetFocus(step.value);
      break;
    case ScriptStepKind::Pause:
      runtime_.application().SetPaused(step.value);
      break;
    case ScriptStepKind::Internet:
      if (internet_)
        internet_(step.value);
      else
        logging::Warning("Script: internet reachability cannot be set yet; step skipped");
      break;
    case ScriptStepKind::AdFill:
      if (adFill_)
        adFill_(step.seconds);
      else
        logging::Warning("Script: no ad service to set the fill rate of; step skipped");
      break;
    case ScriptStepKind::Quit:
      runtime_.Quit();
      break;
    // Wait kinds end up here and do nothing, since BeforeFrame handles them itself.
    default:
      break;
  }
}

}  // namespace engine
