#include "screen_flow/animator/SynchronizedTasks.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace QX::SynchronizedTasks;

TEST(WaitAllExtentionScript, FinishesWhenTheLastBegunTaskEnds) {
  WaitAllExtentionScript waitAll;
  int finished = 0;
  waitAll.OnFinished.AddListener([&] { ++finished; });

  waitAll.WaitAll();  // nobody listens to evt: never finishes
  EXPECT_EQ(finished, 0);

  std::vector<std::function<void()>> finishes;
  for (int i = 0; i < 2; ++i)
    waitAll.evt.AddListener([&](std::function<void()> init, std::function<void()> finish) {
      init();
      finishes.push_back(std::move(finish));
    });
  waitAll.WaitAll();
  finishes[0]();
  EXPECT_EQ(finished, 0);
  finishes[1]();
  EXPECT_EQ(finished, 1);  // once, after the later finish

  // A listener that begins and ends at once, while no other task is open, finishes right then.
  WaitAllExtentionScript immediate;
  int immediateFinished = 0;
  immediate.OnFinished.AddListener([&] { ++immediateFinished; });
  immediate.evt.AddListener([&](std::function<void()> init, std::function<void()> finish) {
    init();
    EXPECT_EQ(immediateFinished, 0);
    finish();
    EXPECT_EQ(immediateFinished, 1);
  });
  immediate.WaitAll();
  EXPECT_EQ(immediate.Counter(), 0);
}

TEST(SynchronizedActionScript, InitializesFiresThenKeepsTheFinalizer) {
  SynchronizedActionScript action;
  std::vector<std::string> log;
  action.OnInvoke.AddListener([&] { log.push_back("invoke"); });
  action.Finish();  // nothing kept yet
  action.Invoke([&] { log.push_back("init"); }, [&] { log.push_back("finalize"); });
  EXPECT_EQ(log, (std::vector<std::string>{"init", "invoke"}));
  action.Finish();
  EXPECT_EQ(log, (std::vector<std::string>{"init", "invoke", "finalize"}));
}
