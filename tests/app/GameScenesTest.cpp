// The game's own scene files, with everything the program registers.

#include "support/PlayerDevice.hpp"

#include <gtest/gtest.h>

TEST(GameScenes, TheBootSceneHandsOverToTheMainScene) {
  testing_support::PlayerDevice device;
  testing_support::GameHarness game({.projectContainer = &device.project});
  device.Attach(game);

  game.LoadScene(0);
  EXPECT_EQ(game.scenes().CurrentSceneName(), "Boot");
  // The test loads only scene 0; the change to index 1 has to come from the boot scene itself.
  EXPECT_TRUE(game.StepUntil([&] { return game.scenes().CurrentBuildIndex() == 1; }, 5));
  EXPECT_EQ(game.scenes().CurrentSceneName(), "Main");
  EXPECT_EQ(game.runtime().Find("FakeLoading"), nullptr) << "the boot scene is gone";
  // Further frames give the main scene time to log errors.
  game.StepFrames(10);
  for (const auto& line : game.log().Texts(logging::Level::Error)) ADD_FAILURE() << line;
}
