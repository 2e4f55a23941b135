// The game's own scene files: the boot scene hands over to the main scene by itself.

#include "screen_flow/ScreenFlowComponents.hpp"
#include "support/GameHarness.hpp"

#include <gtest/gtest.h>

namespace ScreenFlow {
namespace {

TEST(BootScene, FromTheRealAssetsEndsInTheMainScene) {
  testing_support::GameHarness game;
  RegisterComponents(game.components());

  game.LoadScene(0);
  EXPECT_EQ(game.scenes().CurrentSceneName(), "Boot");
  EXPECT_TRUE(game.StepUntil([&] { return game.scenes().CurrentBuildIndex() == 1; }, 5));
  EXPECT_EQ(game.scenes().CurrentSceneName(), "Main");
  EXPECT_GT(game.runtime().scene().RootCount(), 0u);
  EXPECT_EQ(game.runtime().Find("FakeLoading"), nullptr) << "the boot scene is gone";
  EXPECT_EQ(game.log().Count(logging::Level::Error), 0u);
}

}  // namespace
}  // namespace ScreenFlow
