// The game's own scene files, with everything the program registers.

#include "app/GameSetup.hpp"
#include "support/GameHarness.hpp"

#include <gtest/gtest.h>

TEST(GameScenes, TheBootSceneHandsOverToTheMainScene) {
  testing_support::GameHarness game;
  auto config =
      app::RegisterGame(game.components(), game.installers(), testing_support::GameHarness::DefaultAssetsFolder());

  game.LoadScene(0);
  EXPECT_EQ(game.scenes().CurrentSceneName(), "Boot");
  EXPECT_TRUE(game.StepUntil([&] { return game.scenes().CurrentBuildIndex() == 1; }, 5));
  EXPECT_EQ(game.scenes().CurrentSceneName(), "Main");
  EXPECT_EQ(game.runtime().Find("FakeLoading"), nullptr) << "the boot scene is gone";
  game.StepFrames(10);
  for (const auto& line : game.log().Texts(logging::Level::Error)) ADD_FAILURE() << line;
}
