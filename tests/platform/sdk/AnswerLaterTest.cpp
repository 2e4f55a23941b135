/*
 * Checks that AnswerLater never answers inside the call and does so on a later frame, whether it
 * is asked between frames, from a posted task or from a timer. The parameterized test records the
 * frame of the call and of the answer and compares the distance with the expected number of
 * frames. A separate test drops the owner while the answer is still pending.
 */
#include "platform/sdk/device/AnswerLater.hpp"

#include "platform/engine/Runtime.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace sdk {
namespace {

enum class CalledFrom : int32_t { BetweenFrames, PostedTask, Timer };

struct Case {
  const char* name;
  CalledFrom from;
  double delaySeconds;
  int64_t framesAfterCall;  // 60 frames a second
};

class AnswerLaterTest : public ::testing::TestWithParam<Case> {};

TEST_P(AnswerLaterTest, AnswersOnALaterFrameAfterTheDelay) {
  const Case& c = GetParam();
  engine::Runtime runtime;
  auto owner = std::make_shared<int>(0);
  int64_t callFrame = -1;
  int64_t answerFrame = -1;
  auto ask = [&] {
    callFrame = runtime.time().FrameCount();
    // 10.0 is the upper bound on the delay. The answer must hold as long as `owner` lives, which
    // here is until the end of the test.
    AnswerLater(runtime, owner, c.delaySeconds, 10.0, [&] { answerFrame = runtime.time().FrameCount(); });
    EXPECT_EQ(answerFrame, -1) << "answered inside the call";
  };
  // One frame is completed first, so the call does not come from a runtime that has never stepped.
  runtime.Step();
  switch (c.from) {
    case CalledFrom::BetweenFrames:
      ask();
      break;
    case CalledFrom::PostedTask:
      runtime.Post(ask);
      break;
    case CalledFrom::Timer:
      runtime.scheduler().Schedule(rx::TimeKind::Real, 0.0, ask);
      break;
  }
  // The limit stops a lost answer from hanging the test. It leaves ample room for the longest
  // case, 600 frames.
  for (int i = 0; i < 2000 && answerFrame < 0; ++i) runtime.Step();
  ASSERT_GE(callFrame, 0);
  ASSERT_GE(answerFrame, 0) << "never answered";
  // The tolerance below would accept a distance of 0 where 1 is expected, so an answer in the same
  // frame is ruled out here.
  EXPECT_GT(answerFrame, callFrame);
  EXPECT_NEAR(static_cast<double>(answerFrame - callFrame), static_cast<double>(c.framesAfterCall), 1.0);
}

// At 60 frames a second 0.5 s makes 30 frames, and 1e12 s is cut to 10 s, which makes 600.
// Infinity is not cut to the bound but treated like zero, as a negative delay is.
INSTANTIATE_TEST_SUITE_P(Cases, AnswerLaterTest,
                         ::testing::Values(Case{"ZeroBetweenFrames", CalledFrom::BetweenFrames, 0.0, 1},
                                           Case{"ZeroInTask", CalledFrom::PostedTask, 0.0, 1},
                                           Case{"ZeroInTimer", CalledFrom::Timer, 0.0, 1},
                                           Case{"HalfSecondInTask", CalledFrom::PostedTask, 0.5, 30},
                                           Case{"ShortInTimer", CalledFrom::Timer, 0.001, 1},
                                           Case{"BeyondBoundCut", CalledFrom::PostedTask, 1e12, 600},
                                           Case{"InfiniteIsImmediate", CalledFrom::PostedTask,
                                                std::numeric_limits<double>::infinity(), 1},
                                           Case{"NegativeIsImmediate", CalledFrom::BetweenFrames, -3.0, 1}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(AnswerLaterOwnerTest, AnswerOfAnOwnerGoneMeanwhileIsDropped) {
  engine::Runtime runtime;
  // Covers both the immediate and the delayed answer.
  for (const double delay : {0.0, 0.2}) {
    auto owner = std::make_shared<int>(0);
    bool answered = false;
    AnswerLater(runtime, owner, delay, 10.0, [&] { answered = true; });
    owner.reset();
    // 30 frames are about 0.5 s, well past the longer delay of 0.2 s, so an answer that was not
    // dropped would have arrived.
    runtime.RunFrames(30);
    EXPECT_FALSE(answered) << "delay " << delay;
  }
}

}  // namespace
}  // namespace sdk
