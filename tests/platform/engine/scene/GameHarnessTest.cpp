// The test harness: scenes made only of installers, frame stepping by count, condition and real
// time, and scripted input reaching the runtime.

#include "SceneTestSupport.hpp"
#include "support/GameHarness.hpp"

#include <gtest/gtest.h>

namespace engine::scene_test {
namespace {

using testing_support::GameHarness;

// These tests drive GameHarness from outside and check what the runtime beneath it reports. The
// first runs installers and reads the shared journal to see which services are built and torn
// down, so it clears the journal first and lets the harness go out of scope before the final
// counts. The others show that time and input move only with stepped frames.
TEST(GameHarness, RunsInstallersByNameObjectOrLambdaInAnEmptyScene) {
  journal.clear();
  {
    GameHarness game;
    game.installers().Register("Services", [] { return std::make_unique<ServicesInstaller>(); });
    game.RunInstallers(std::vector<std::string>{"Services"});
    EXPECT_EQ(game.runtime().scene().RootCount(), 0u);
    EXPECT_NO_THROW(game.Resolve<Service>());

    std::vector<std::unique_ptr<di::Installer>> objects;
    objects.push_back(std::make_unique<ServicesInstaller>());
    game.RunInstallers(std::move(objects));
    // A new scene, a new container: the first Service went with the first scene.
    EXPECT_EQ(journal, (std::vector<std::string>{"Services.InstallBindings", "Service.construct", "Service.Inject",
                                                 "Service.Initialize", "Service.Dispose", "Service.destroy",
                                                 "Services.InstallBindings", "Service.construct", "Service.Inject",
                                                 "Service.Initialize"}));
    EXPECT_NO_THROW(game.Resolve<Service>());

    int answer = 42;
    game.RunInstallers(std::vector<GameHarness::Install>{
        [&](di::DiContainer& container) { container.BindInstance(answer, di::Interfaces<>{}, {.id = "Answer"}); }});
    // Comparing addresses proves that the container hands out the bound variable itself and not a
    // copy.
    EXPECT_EQ(&game.Resolve<int>("Answer"), &answer);
    // Bindings of the earlier runs do not carry over into the third container.
    EXPECT_EQ(game.container().TryResolve<Service>(), nullptr);
  }
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Service.Initialize"), 2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Service.destroy"), 2);
}

TEST(GameHarness, StepsByCountConditionAndRealTime) {
  GameHarness game({.frameDeltaSeconds = 0.05});
  game.StepFrames(3);
  EXPECT_EQ(game.runtime().time().FrameCount(), 3);
  // Starts at frame 3 and stops at 5, after two of the ten frames allowed.
  EXPECT_TRUE(game.StepUntil([&] { return game.runtime().time().FrameCount() == 5; }, 10));
  EXPECT_EQ(game.runtime().time().FrameCount(), 5);
  // A condition that is never met uses up its whole allowance: 5 + 4 = 9.
  EXPECT_FALSE(game.StepUntil([] { return false; }, 4));
  EXPECT_EQ(game.runtime().time().FrameCount(), 9);
  EXPECT_EQ(game.AdvanceRealTime(1.0), 20);
  // One second at 0.05 a frame is 20 frames; with the 9 before them, 29 * 0.05 = 1.45.
  EXPECT_NEAR(game.runtime().time().RealTime(), 1.45, 1e-9);
}

TEST(GameHarness, InputReachesTheRuntimeInTheNextFrame) {
  GameHarness game;
  std::vector<std::string> seen;
  auto keys = game.runtime().input().OnKeyDown().Subscribe([&](const std::string& key) { seen.push_back(key); });
  auto clicks = game.runtime().input().OnPointerClick().Subscribe([&](const PointerEvent& click) {
    seen.push_back(fmt::format("click {},{}", click.position.x, click.position.y));
  });
  auto focus = game.runtime().application().OnApplicationFocus().Subscribe(
      [&](bool focused) { seen.push_back(focused ? "focused" : "unfocused"); });

  game.KeyDown("Space");
  game.Tap({10, 20});
  game.SetFocus(false);
  // Input is only queued so far; the handlers run inside the next stepped frame.
  EXPECT_TRUE(seen.empty());
  game.StepFrames(1);
  EXPECT_TRUE(game.runtime().input().GetKey("Space"));
  game.KeyUp("Space");
  game.StepFrames(1);
  EXPECT_FALSE(game.runtime().input().GetKey("Space"));
  keys.Dispose();
  clicks.Dispose();
  focus.Dispose();
  // KeyUp adds no entry, since only key presses were subscribed to.
  EXPECT_EQ(seen, (std::vector<std::string>{"Space", "click 10,20", "unfocused"}));
}

}  // namespace
}  // namespace engine::scene_test
