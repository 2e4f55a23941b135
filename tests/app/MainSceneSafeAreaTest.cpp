// The shipped main scene on a screen with a notch and a home bar: every menu's content is
// fitted into the safe area, masked, and scaled to keep its proportions, and the scene sets the
// frame rate.

#include "core/safearea/Components/SafeZoneScript.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/CanvasScaler.hpp"
#include "platform/engine/ui/RectMask.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "support/GameHarness.hpp"
#include "support/PlayerDevice.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

using testing_support::GameHarness;
using testing_support::PlayerDevice;

constexpr std::array<const char*, 8> kMenus = {"LoadingMenu", "SplashMenu", "LevelMenu",   "OptionsMenu",
                                               "InGameMenu",  "PauseMenu",  "EndGameMenu", "AdvertisementMenu"};

void ForEachObject(engine::GameObject& object, const std::function<void(engine::GameObject&)>& visit) {
  visit(object);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) ForEachObject(object.Child(i), visit);
}

struct InsetCase {
  const char* name;
  float top, bottom;  // insets in pixels on a 1080 × 1920 screen
};

class ShippedMainSceneSafeArea : public ::testing::TestWithParam<InsetCase> {};

TEST_P(ShippedMainSceneSafeArea, FitsEveryMenuIntoTheSafeAreaAndSetsTheFrameRate) {
  const InsetCase& c = GetParam();
  PlayerDevice device;
  GameHarness game({.projectContainer = &device.project});
  device.Attach(game);
  engine::Application& application = game.runtime().application();
  application.screen().SetSize(1080, 1920);
  application.screen().SetSimulatedInsets(0, c.top, 0, c.bottom);
  application.SetTargetFrameRate(30);
  game.LoadScene(0);
  ASSERT_TRUE(game.StepUntil([&] { return game.scenes().CurrentSceneName() == "Main"; }, 5));
  game.StepFrames(2);

  EXPECT_EQ(application.TargetFrameRate(), 60);
  const bool notched = c.top > 0 || c.bottom > 0;
  const float safeHeight = 1920.0f - c.top - c.bottom;
  for (const char* menu : kMenus) {
    engine::GameObject* root = game.runtime().Find(std::string(menu) + "/Canvas/AnimationRoot");
    ASSERT_NE(root, nullptr) << menu;
    ASSERT_NE(root->GetComponent<Common::Engine::SafeZoneScript>(), nullptr) << menu;
    const auto& rect = *root->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect.anchorMin.y, c.bottom / 1920.0f) << menu;
    EXPECT_FLOAT_EQ(rect.anchorMax.y, (1920.0f - c.top) / 1920.0f) << menu;
    // The mask is on for a shown menu on a notched screen; a hidden menu's canvas is disabled.
    engine::GameObject* canvas = game.runtime().Find(std::string(menu) + "/Canvas");
    EXPECT_EQ(root->GetComponent<engine::RectMask>()->Enabled(),
              notched && canvas->GetComponent<engine::Canvas>()->Enabled())
        << menu;
    const auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
    EXPECT_FLOAT_EQ(scaler->referenceResolution.x, 1080.0f) << menu;
    EXPECT_FLOAT_EQ(scaler->referenceResolution.y, 1920.0f / safeHeight * 1920.0f) << menu;

    // Laid out (before the show and hide animations' scale), the content root covers the safe
    // area exactly, and every button lies inside it, so the mask hides none of them.
    const engine::UiRect area = rect.LayoutRect();
    const float scale = rect.CanvasScale();
    EXPECT_NEAR(area.y * scale, c.bottom, 0.5f) << menu;
    EXPECT_NEAR(area.height * scale, safeHeight, 0.5f) << menu;
    EXPECT_NEAR(area.width * scale, 1080.0f, 0.5f) << menu;
    ForEachObject(*root, [&](engine::GameObject& object) {
      if (object.GetComponent<engine::Button>() == nullptr) return;
      const engine::UiRect button = object.GetComponent<engine::RectTransform>()->LayoutRect();
      const std::string where = std::string(menu) + "/" + object.Name();
      EXPECT_GE(button.x, area.x - 0.5f) << where;
      EXPECT_GE(button.y, area.y - 0.5f) << where;
      EXPECT_LE(button.x + button.width, area.x + area.width + 0.5f) << where;
      EXPECT_LE(button.y + button.height, area.y + area.height + 0.5f) << where;
    });
  }
  for (const auto& line : game.log().Texts(logging::Level::Error)) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(Screens, ShippedMainSceneSafeArea,
                         ::testing::Values(InsetCase{"NoNotch", 0, 0}, InsetCase{"NotchAndHomeBar", 100, 80},
                                           InsetCase{"NotchOnly", 140, 0}),
                         [](const ::testing::TestParamInfo<InsetCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
