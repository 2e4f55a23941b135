#include "platform/engine/GameObject.hpp"
#include "screen_flow/ScreenFlowComponents.hpp"
#include "screen_flow/animator/SynchronizedTasks.hpp"
#include "support/GameHarness.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

using namespace QX;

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

namespace {

// One object "Tasks" carrying both scripts, as a scene authors them; its WaitAll hands every
// task to its SynchronizedAction, which runs it until Finish.
class SynchronizedTasksInAScene : public ::testing::Test {
 protected:
  SynchronizedTasksInAScene() {
    ScreenFlow::RegisterComponents(game.components());
    nlohmann::json scene = {
        {"name", "Test"},
        {"objects",
         {{{"name", "Tasks"},
           {"components", {{{"type", "QX.WaitAllExtentionScript"}}, {{"type", "QX.SynchronizedActionScript"}}}}}}}};
    game.scenes().LoadSceneNow(scene, "synchronized tasks test scene");
    engine::GameObject* tasks = game.runtime().Find("Tasks");
    if (tasks == nullptr) return;
    waitAll = tasks->GetComponent<WaitAllExtentionScript>();
    action = tasks->GetComponent<SynchronizedActionScript>();
    if (waitAll == nullptr || action == nullptr) return;
    waitAll->evt.AddListener(
        [this](std::function<void()> init, std::function<void()> finish) { action->Invoke(init, std::move(finish)); });
    waitAll->OnFinished.AddListener([this] { ++finished; });
  }

  testing_support::GameHarness game;
  WaitAllExtentionScript* waitAll = nullptr;
  SynchronizedActionScript* action = nullptr;
  int finished = 0;
};

TEST_F(SynchronizedTasksInAScene, BothScriptsCanBeAuthoredAndWiredTogether) {
  ASSERT_NE(waitAll, nullptr);
  ASSERT_NE(action, nullptr);
  waitAll->WaitAll();
  EXPECT_EQ(waitAll->Counter(), 1);
  EXPECT_EQ(finished, 0);
  action->Finish();
  EXPECT_EQ(finished, 1);
}

TEST_F(SynchronizedTasksInAScene, ATaskThatEndsAfterItsWaitAllIsGoneChangesNothing) {
  ASSERT_NE(waitAll, nullptr);
  ASSERT_NE(action, nullptr);
  waitAll->WaitAll();
  game.runtime().Destroy(*waitAll);
  game.StepFrames(1);  // the WaitAll is destroyed at the end of the frame
  waitAll = nullptr;
  ASSERT_EQ(game.runtime().Find("Tasks")->GetComponent<WaitAllExtentionScript>(), nullptr);

  action->Finish();  // the kept finish callback of the destroyed WaitAll
  EXPECT_EQ(finished, 0);
}

}  // namespace
