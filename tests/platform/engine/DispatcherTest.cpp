// Tasks posted to the main thread.

#include "EngineTestSupport.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace engine {
namespace {

using testing::EventLog;
using testing::Recorder;

// Posts tasks to the runtime from its own thread, from workers and from other tasks, then steps
// frames to see when and where they run. Tasks wait in a queue until a step reaches its task
// phase, which comes before the updates, and run there on the stepping thread. Anything posted
// once that phase has begun waits for the next frame. A task may name an owner, whose life is
// checked just before the task would run.
TEST(Dispatcher, ATaskPostedFromAnotherThreadDuringAFrameRunsInTheNextFramesTaskPhase) {
  EventLog log;  // outlives the runtime, whose teardown still records
  Runtime runtime;
  auto& recorder = runtime.CreateObject("O").AddComponent<Recorder>(log, "c");
  recorder.recordFixedUpdate = recorder.recordLateUpdate = false;
  std::atomic<std::thread::id> ranOn{};
  recorder.onUpdate = [&] {
    // The worker is joined inside the update, so the post is certain to have finished during the
    // first frame, after its task phase.
    std::thread worker([&] {
      runtime.Post([&] {
        ranOn = std::this_thread::get_id();
        log.push_back("task");
      });
    });
    worker.join();
    recorder.onUpdate = nullptr;
  };
  runtime.Step();
  EXPECT_EQ(log, (EventLog{"c.Awake", "c.OnEnable", "c.Start", "c.Update"}));
  EXPECT_EQ(runtime.dispatcher().PendingCount(), 1u);
  log.clear();
  runtime.Step();
  EXPECT_EQ(log, (EventLog{"task", "c.Update"}));
  // The worker only queued the task; the thread that calls Step ran it.
  EXPECT_EQ(ranOn.load(), std::this_thread::get_id());
}

TEST(Dispatcher, ManyThreadsPostAndEveryTaskRunsOnce) {
  Runtime runtime;
  constexpr int kThreads = 4;
  constexpr int kTasksEach = 250;
  // A plain int is enough because the increments happen inside Step, on this thread, after the
  // workers have been joined. With 4 threads and 250 tasks each it must reach 1000; a lost or
  // repeated task would change that.
  int ran = 0;
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([&] {
      for (int i = 0; i < kTasksEach; ++i) runtime.Post([&] { ++ran; });
    });
  for (auto& worker : workers) worker.join();
  runtime.Step();
  EXPECT_EQ(ran, kThreads * kTasksEach);
}

TEST(Dispatcher, ATaskPostedByATaskWaitsForTheNextFrame) {
  EventLog log;  // outlives the runtime, whose teardown still records
  Runtime runtime;
  runtime.Post([&] {
    log.push_back("first");
    runtime.Post([&] { log.push_back("posted by first"); });
  });
  runtime.Post([&] { log.push_back("second"); });
  runtime.Step();
  // Tasks run in the order posted. Holding the nested one back means a task that keeps reposting
  // itself cannot stop a frame from ending.
  EXPECT_EQ(log, (EventLog{"first", "second"}));
  runtime.Step();
  EXPECT_EQ(log, (EventLog{"first", "second", "posted by first"}));
}

TEST(Dispatcher, ATaskWhoseOwnerIsGoneIsDropped) {
  EventLog log;  // outlives the runtime, whose teardown still records
  Runtime runtime;
  auto sharedOwner = std::make_shared<int>(0);
  auto goneOwner = std::make_shared<int>(0);
  LifeToken token;
  LifeToken killedToken;
  auto& object = runtime.CreateObject("O");
  auto& destroyed = runtime.CreateObject("Destroyed");

  // An owner can be a shared pointer, a token or an object's life watch. The task without one runs
  // unconditionally.
  runtime.Post(sharedOwner, [&] { log.push_back("shared owner alive"); });
  runtime.Post(goneOwner, [&] { log.push_back("shared owner gone"); });
  runtime.Post(token, [&] { log.push_back("token alive"); });
  runtime.Post(killedToken, [&] { log.push_back("token killed"); });
  runtime.Post(object.LifeWatch(), [&] { log.push_back("object alive"); });
  runtime.Post(destroyed.LifeWatch(), [&] { log.push_back("object destroyed"); });
  runtime.Post([&] { log.push_back("no owner"); });

  // Taken now because the reference to the object must not be used after the step that destroys
  // it.
  const auto destroyedWatch = destroyed.LifeWatch();
  // These owners end after the posts but before the step, so their tasks are dropped only if life
  // is checked at run time. The queue must not share ownership either, or reset would not end the
  // int's life.
  goneOwner.reset();
  killedToken.Kill();
  runtime.Destroy(destroyed);
  runtime.Step();  // the destroy happens at the end of this frame: the task already ran
  EXPECT_EQ(log, (EventLog{"shared owner alive", "token alive", "object alive", "object destroyed", "no owner"}));

  log.clear();
  // Posting for an owner that is already gone is accepted without an error, and the task is simply
  // not run.
  runtime.Post(destroyedWatch, [&] { log.push_back("after destroy"); });
  runtime.Step();
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace engine
