// The step routine: one step per MoveNext or per end of frame, never a step after it stops or
// ends, and no restart.

#include "platform/engine/NotSupportedError.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/StepRoutine.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using Log = std::vector<std::string>;

TEST(StepRoutine, MoveNextRunsOneStepAndSaysWhetherAnotherWaits) {
  Log log;
  // The middle step is an empty function, which must not be called but still uses up one MoveNext.
  StepRoutine routine({[&] { log.push_back("one"); }, {}, [&] { log.push_back("three"); }});
  EXPECT_TRUE(log.empty()) << "making the routine runs nothing";
  EXPECT_TRUE(routine.MoveNext());
  EXPECT_EQ(log, Log{"one"});
  EXPECT_TRUE(routine.MoveNext()) << "an empty step is a wait";
  EXPECT_FALSE(routine.Finished());
  // The call that runs the last step already returns false and finishes the routine. No extra call
  // is needed to find the end.
  EXPECT_FALSE(routine.MoveNext());
  EXPECT_EQ(log, (Log{"one", "three"}));
  EXPECT_TRUE(routine.Finished());
  EXPECT_FALSE(routine.MoveNext()) << "a finished routine stays finished";
  EXPECT_EQ(log.size(), 2u);
  EXPECT_THROW(routine.Reset(), NotSupportedError);
}

TEST(StepRoutine, AStepThatStopsItsRoutineIsTheLastToRun) {
  Log log;
  // Declared before it is filled so that the first step can capture it by reference. The pointer
  // is set by the time MoveNext runs that step.
  std::unique_ptr<StepRoutine> routine;
  routine = std::make_unique<StepRoutine>(std::vector<StepRoutine::Step>{[&] {
                                                                           log.push_back("one");
                                                                           routine->Stop();
                                                                         },
                                                                         [&] { log.push_back("two"); }});
  EXPECT_FALSE(routine->MoveNext()) << "nothing waits once the routine stopped";
  EXPECT_FALSE(routine->MoveNext());
  EXPECT_EQ(log, Log{"one"});
  EXPECT_TRUE(routine->Stopped());
  // Stopped and finished are separate states: one step was left, so the routine did not reach its
  // end.
  EXPECT_FALSE(routine->Finished());
}

TEST(StepRoutine, AtEndsOfFrameRunsOneStepAtTheEndOfEachFrame) {
  Runtime runtime;
  Log log;
  StepRoutine routine({[&] { log.push_back("one@" + std::to_string(runtime.time().FrameCount())); },
                       [&] { log.push_back("two@" + std::to_string(runtime.time().FrameCount())); }});
  // The routine queues its wait before "later" does, so its first step is logged first. The second
  // step waits for the following frame rather than running in the same one.
  routine.RunAtEndsOfFrame(runtime);
  runtime.WaitForEndOfFrame([&] { log.push_back("later"); });
  EXPECT_TRUE(log.empty()) << "the first step waits for the end of the frame";
  runtime.Step();
  const std::string first = std::to_string(runtime.time().FrameCount());
  EXPECT_EQ(log, (Log{"one@" + first, "later"}));
  runtime.Step();
  runtime.Step();
  // Two steps have passed since the first check and the count is now 3, but the second step ran in
  // frame 2, hence the minus one. The third frame had nothing left to run.
  EXPECT_EQ(log, (Log{"one@" + first, "later", "two@" + std::to_string(runtime.time().FrameCount() - 1)}));
  EXPECT_TRUE(routine.Finished());
}

TEST(StepRoutine, AtEndsOfFrameStopsWhenTheRoutineStopsOrGoes) {
  Runtime runtime;
  Log log;
  auto stopped = std::make_unique<StepRoutine>(std::vector<StepRoutine::Step>{[&] { log.push_back("stopped"); }});
  auto destroyed = std::make_unique<StepRoutine>(std::vector<StepRoutine::Step>{[&] { log.push_back("destroyed"); }});
  stopped->RunAtEndsOfFrame(runtime);
  destroyed->RunAtEndsOfFrame(runtime);
  stopped->Stop();
  // The wait queued above outlives the routine, so at the end of the frame it must notice that the
  // routine is gone and not touch it.
  destroyed.reset();
  stopped->RunAtEndsOfFrame(runtime);  // a stopped routine is not driven again
  runtime.Step();
  runtime.Step();
  EXPECT_EQ(log, Log{}) << "an end-of-frame wait queued before the stop does nothing";
}

}  // namespace
}  // namespace engine
