// One screen: the size the window reports (here through the scripted input, as the window's
// events arrive) is what the interface lays out against and what the safe area is cut from.

#include "platform/engine/Application.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/ui/UiTestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

TEST(ScreenModel, AScreenSizeFromTheWindowReachesLayoutAndSafeAreaAlike) {
  struct Case {
    const char* name;
    int width, height;
    int layoutWidth, layoutHeight;  // never below 1x1
    float scale;
    ScreenRect safeArea;  // insets: left 10, top 20, right 30, bottom 40
  };
  const std::vector<Case> cases{
      {"reference size", 1080, 1920, 1080, 1920, 1.0f, {10, 40, 1040, 1860}},
      {"half size", 540, 960, 540, 960, 0.5f, {10, 40, 500, 900}},
      {"twice as wide", 2160, 1920, 2160, 1920, 1.41421f, {10, 40, 2120, 1860}},
      // Minimised: the safe area is empty, the layout is that of a 1x1 screen (1/1440 scale).
      {"minimised", 0, 0, 1, 1, 1.0f / 1440.0f, {0, 0, 0, 0}},
  };
  Runtime runtime;
  runtime.application().screen().SetSimulatedInsets(10, 20, 30, 40);
  Canvas& canvas = testing::MakeCanvas(runtime, "Menu", 0);
  auto& box =
      *testing::UiObject(runtime, "Box", &canvas.gameObject(), {.size = {100, 100}}).GetComponent<RectTransform>();
  auto& full = *canvas.gameObject().GetComponent<RectTransform>();

  for (const auto& c : cases) {
    runtime.scriptedInput().Push(InputEvent::ScreenSize(c.width, c.height));
    runtime.Step();
    const Screen& screen = runtime.application().screen();
    EXPECT_EQ(screen.Width(), c.width) << c.name;
    EXPECT_EQ(screen.Height(), c.height) << c.name;
    EXPECT_EQ(screen.SafeArea(), c.safeArea) << c.name;

    const UiScreen& layout = runtime.uiScreen();
    EXPECT_EQ(layout.Width(), c.layoutWidth) << c.name;
    EXPECT_EQ(layout.Height(), c.layoutHeight) << c.name;
    EXPECT_NEAR(layout.Scale(), c.scale, c.scale * 1e-4f) << c.name;
    UiRect covered = full.ScreenRect();
    EXPECT_NEAR(covered.width, static_cast<float>(c.layoutWidth), 0.01f) << c.name;
    EXPECT_NEAR(covered.height, static_cast<float>(c.layoutHeight), 0.01f) << c.name;
    UiRect b = box.ScreenRect();
    EXPECT_NEAR(b.width, 100.0f * c.scale, 0.01f) << c.name;
    EXPECT_NEAR(b.x + b.width / 2, static_cast<float>(c.layoutWidth) / 2, 0.01f) << c.name;
    for (float v : {b.x, b.y, b.width, b.height, canvas.gameObject().GetComponent<RectTransform>()->LayoutRect().width})
      EXPECT_TRUE(std::isfinite(v)) << c.name;
  }

  // Back from the minimised state, everything lays out as before it.
  runtime.scriptedInput().Push(InputEvent::ScreenSize(540, 960));
  runtime.Step();
  EXPECT_NEAR(box.ScreenRect().width, 50.0f, 0.01f);
  EXPECT_EQ(runtime.application().screen().SafeArea(), (ScreenRect{10, 40, 500, 900}));
}

TEST(ScreenModel, ANegativeSizeFromASourceCountsAsMinimised) {
  Runtime runtime;
  runtime.scriptedInput().Push(InputEvent::ScreenSize(-5, 300));
  runtime.Step();
  EXPECT_EQ(runtime.application().screen().Width(), 0);
  EXPECT_EQ(runtime.application().screen().Height(), 300);
  EXPECT_EQ(runtime.uiScreen().Width(), 1);
}

}  // namespace
}  // namespace engine
