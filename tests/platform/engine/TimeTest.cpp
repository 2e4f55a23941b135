// The clocks and the fixed-step budget.

#include "platform/engine/Time.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

// One run of equal frames. firstSteps may be shorter than the run but never longer, since the test
// cuts that many entries from the front of the recorded steps.
struct FixedStepCase {
  const char* name;
  double frameDelta;
  double timeScale;
  int frames;
  std::vector<int32_t> firstSteps;  // steps of the first frames
  int32_t totalSteps;
};

void PrintTo(const FixedStepCase& c, std::ostream* out) { *out << c.name; }

class FixedSteps : public ::testing::TestWithParam<FixedStepCase> {};

TEST_P(FixedSteps, CountPerFrame) {
  const auto& c = GetParam();
  Time time;
  time.SetTimeScale(c.timeScale);
  std::vector<int32_t> steps;
  for (int i = 0; i < c.frames; ++i) steps.push_back(time.BeginFrame(c.frameDelta));
  const std::vector<int32_t> first(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(c.firstSteps.size()));
  EXPECT_EQ(first, c.firstSteps);
  EXPECT_EQ(std::accumulate(steps.begin(), steps.end(), 0), c.totalSteps);
  // The clocks advance by the whole frame even when fixed steps are dropped: three frames of 0.5 s
  // give 1.5 s, though the 15 steps cover only 0.3 s.
  EXPECT_NEAR(time.GameTime(), c.frameDelta * c.timeScale * c.frames, 1e-9);
  EXPECT_NEAR(time.RealTime(), c.frameDelta * c.frames, 1e-9);
  EXPECT_EQ(time.FrameCount(), c.frames);
}

// The step counts follow from the time carried over. At 1/60 s the first frame has 0.0167 s, too
// little for a step. The second has 0.0333 s, runs one and carries 0.0133 s. After six frames,
// exactly 0.1 s and five steps have passed, so the seventh starts from nothing and runs none.
const FixedStepCase kFixedStepCases[] = {
    // 60 frames of 1/60 s are one second: 50 steps of 0.02 s.
    {"SixtyFramesPerSecond", 1.0 / 60.0, 1.0, 60, {0, 1, 1, 1, 1, 1, 0, 1}, 50},
    {"OneStepAFrame", 0.02, 1.0, 10, {1, 1, 1}, 10},
    {"TwoAndAHalfStepsAFrame", 0.05, 1.0, 4, {2, 3, 2, 3}, 10},
    // A long frame runs five steps; the rest is dropped, not caught up later.
    {"LongFramesAreCappedAtFive", 0.5, 1.0, 3, {5, 5, 5}, 15},
    {"DoubleSpeed", 0.02, 2.0, 5, {2, 2, 2}, 10},
    {"HalfSpeed", 0.02, 0.5, 6, {0, 1, 0, 1}, 3},
    {"NoneAtScaleZero", 0.02, 0.0, 20, {0, 0, 0}, 0},
};

INSTANTIATE_TEST_SUITE_P(Time, FixedSteps, ::testing::ValuesIn(kFixedStepCases),
                         [](const ::testing::TestParamInfo<FixedStepCase>& testCase) { return testCase.param.name; });

TEST(Time, TheExcessOfALongFrameIsNotCaughtUpLater) {
  Time time;
  // One second would hold 50 steps. Were the other 45 kept, the two short frames below would run
  // at the cap instead of one step each.
  EXPECT_EQ(time.BeginFrame(1.0), Time::kMaxFixedStepsPerFrame);
  EXPECT_EQ(time.BeginFrame(0.02), 1);
  EXPECT_EQ(time.BeginFrame(0.02), 1);
}

TEST(Time, GameClockStopsAtScaleZeroAndRealClockGoesOn) {
  Time time;
  time.BeginFrame(0.1);
  time.SetTimeScale(0.0);
  time.BeginFrame(0.1);
  EXPECT_DOUBLE_EQ(time.DeltaTime(), 0.0);
  EXPECT_DOUBLE_EQ(time.GameTime(), 0.1);
  EXPECT_DOUBLE_EQ(time.RealDeltaTime(), 0.1);
  EXPECT_DOUBLE_EQ(time.RealTime(), 0.2);
  time.SetTimeScale(0.5);
  time.BeginFrame(0.1);
  EXPECT_DOUBLE_EQ(time.DeltaTime(), 0.05);
  // The sum is 0.1 s at full scale, nothing at scale zero and 0.05 s at half scale.
  EXPECT_DOUBLE_EQ(time.GameTime(), 0.15);
}

TEST(Time, FixedStepsReadTheFixedClock) {
  Time time;
  time.BeginFrame(0.05);
  // Between BeginFixedStep and EndFixedStep, DeltaTime and GameTime give the fixed clock, here one
  // step of 0.02 s. FrameGameTime keeps the frame's own time, and ending the step switches the
  // others back.
  time.BeginFixedStep();
  EXPECT_DOUBLE_EQ(time.DeltaTime(), 0.02);
  EXPECT_DOUBLE_EQ(time.GameTime(), 0.02);
  EXPECT_DOUBLE_EQ(time.FrameGameTime(), 0.05);
  time.EndFixedStep();
  EXPECT_DOUBLE_EQ(time.DeltaTime(), 0.05);
  EXPECT_DOUBLE_EQ(time.GameTime(), 0.05);
}

TEST(Time, InvalidScalesAreRejectedAndInvalidDeltasCountAsZero) {
  Time time;
  time.SetTimeScale(2.0);
  for (double bad : {-1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    EXPECT_THROW(time.SetTimeScale(bad), std::invalid_argument);
    // A refused scale leaves the earlier one in force.
    EXPECT_DOUBLE_EQ(time.TimeScale(), 2.0);
  }
  for (double bad : {-1.0, std::nan("")}) EXPECT_EQ(time.BeginFrame(bad), 0);
  EXPECT_DOUBLE_EQ(time.RealTime(), 0.0);
  // A frame with an invalid delta still counts as a frame, although no clock moves.
  EXPECT_EQ(time.FrameCount(), 2);
}

}  // namespace
}  // namespace engine
