// The component that sets the frame rate to 60, placed in a scene by its registered name.

#include "core/utils/SixtyFpsScript.hpp"
#include "core/utils/UtilsComponents.hpp"
#include "support/GameHarness.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

TEST(SixtyFpsScript, SetsTheTargetFrameRateWhenItStarts) {
  testing_support::GameHarness game;
  Core::RegisterUtilsComponents(game.components());
  game.runtime().application().SetTargetFrameRate(30);
  const nlohmann::json scene = {
      {"name", "FrameRate"},
      {"installers", nlohmann::json::array()},
      {"objects", {{{"name", "Rate"}, {"components", {{{"type", "Common.Framerate.SixtyFpsScript"}}}}}}}};
  game.scenes().LoadSceneNow(scene, "frame rate scene");
  EXPECT_EQ(game.runtime().application().TargetFrameRate(), 30);  // not before Start
  game.StepFrames(1);
  EXPECT_EQ(game.runtime().application().TargetFrameRate(), 60);
}

}  // namespace
