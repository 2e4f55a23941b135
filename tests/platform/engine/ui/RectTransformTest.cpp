/*
 * Checks where interface rectangles land on the screen for given anchors, pivots, positions and
 * sizes, and how those values are read from authored fields. The layout tests hang objects under a
 * canvas, set or keep a screen size and compare the resulting rectangles with pixels worked out by
 * hand. Layout values count y upwards from the bottom, while screen rectangles count it downwards
 * from the top, so expected y values are flipped. Rectangles are read straight after a change of
 * screen size or scale, with no frame run in between.
 */
#include "platform/engine/ui/RectTransform.hpp"

#include "platform/engine/ui/UiTestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

using testing::Layout;
using testing::MakeCanvas;
using testing::UiObject;

::testing::AssertionResult Near(const UiRect& actual, const UiRect& expected) {
  // Differences below a hundredth of a pixel pass. A NaN fails, because the comparison is then
  // false.
  auto close = [](float a, float b) { return std::abs(a - b) < 0.01f; };
  if (close(actual.x, expected.x) && close(actual.y, expected.y) && close(actual.width, expected.width) &&
      close(actual.height, expected.height))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got {" << actual.x << ", " << actual.y << ", " << actual.width << ", "
                                       << actual.height << "}, expected {" << expected.x << ", " << expected.y << ", "
                                       << expected.width << ", " << expected.height << "}";
}

struct LayoutCase {
  const char* name;
  // The tables fill this in the order minimum anchor, maximum anchor, pivot, position, size.
  Layout layout;
  UiRect at1080;  // screen pixels on a 1080x1920 screen
  UiRect at540;   // and on 540x960 (half scale)
};

TEST(RectTransformLayout, AnchorsPivotsAndSizesGiveScreenRectsAtTwoScreenSizes) {
  // Size is added to the span between the anchors: the stretched case is 1080 - 100 = 980 wide. In
  // the last case the pivot sits a quarter in from the left and three quarters up, so the left
  // edge is 540 - 100 = 440 and the top edge is 960 - 100 = 860.
  const std::vector<LayoutCase> cases{
      {"centred",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
       {440, 910, 200, 100},
       {220, 455, 100, 50}},
      {"bottom-left corner, pivot at its corner",
       {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}},
       {10, 1850, 100, 50},
       {5, 925, 50, 25}},
      {"top-right corner, pivot top-right",
       {{1, 1}, {1, 1}, {1, 1}, {-30, -40}, {300, 200}},
       {750, 40, 300, 200},
       {375, 20, 150, 100}},
      {"stretched with a margin",
       {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}},
       {50, 100, 980, 1720},
       {25, 50, 490, 860}},
      {"top band stretched across",
       {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 300}},
       {0, 10, 1080, 300},
       {0, 5, 540, 150}},
      {"pivot off-centre moves the rect",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0, 0}, {400, 400}},
       {440, 860, 400, 400},
       {220, 430, 200, 200}},
  };
  for (const auto& c : cases) {
    Runtime runtime;
    Canvas& canvas = MakeCanvas(runtime, "Canvas", 0);
    GameObject& object = UiObject(runtime, "Item", &canvas.gameObject(), c.layout);
    auto& rect = *object.GetComponent<RectTransform>();
    runtime.application().screen().SetSize(1080, 1920);
    EXPECT_TRUE(Near(rect.ScreenRect(), c.at1080)) << c.name;
    runtime.application().screen().SetSize(540, 960);
    EXPECT_TRUE(Near(rect.ScreenRect(), c.at540)) << c.name;
  }
}

TEST(RectTransformLayout, ChildrenLayOutInTheirParentAndScaleWithIt) {
  Runtime runtime;
  Canvas& canvas = MakeCanvas(runtime, "Canvas", 0);
  // A 400x400 panel at the centre; a child filling its top half with a 10 margin.
  GameObject& panel =
      UiObject(runtime, "Panel", &canvas.gameObject(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}});
  GameObject& child = UiObject(runtime, "Child", &panel, {{0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}});
  auto& rect = *child.GetComponent<RectTransform>();
  EXPECT_TRUE(Near(rect.ScreenRect(), {350, 770, 380, 180}));

  // Halving the panel's scale shrinks the child towards the panel's pivot (the screen centre).
  panel.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
  // Distances from the pivot at (540, 960) halve: x is 540 - 190 / 2 = 445 and y is 960 - 190 / 2
  // = 865.
  EXPECT_TRUE(Near(rect.ScreenRect(), {445, 865, 190, 90}));
  // The layout rectangle itself ignores the scale.
  EXPECT_TRUE(Near(rect.LayoutRect(), {350, 970, 380, 180}));
}

TEST(RectTransformLayout, AScreenOfAnotherShapeMatchesWidthAndHeightHalfway) {
  Runtime runtime;
  Canvas& canvas = MakeCanvas(runtime, "Canvas", 0);
  GameObject& full = UiObject(runtime, "Full", &canvas.gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  GameObject& box =
      UiObject(runtime, "Box", &canvas.gameObject(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}});
  // 2160x1920: twice the width, the same height -> scale sqrt(2).
  runtime.application().screen().SetSize(2160, 1920);
  // The width ratio is 2 and the height ratio 1; halfway is the root of their product, not their
  // average of 1.5.
  EXPECT_NEAR(runtime.uiScreen().Scale(), 1.41421f, 1e-4f);
  UiRect screen = full.GetComponent<RectTransform>()->ScreenRect();
  EXPECT_NEAR(screen.width, 2160.0f, 0.01f);  // a stretched rect still covers the screen
  EXPECT_NEAR(screen.height, 1920.0f, 0.01f);
  UiRect b = box.GetComponent<RectTransform>()->ScreenRect();
  EXPECT_NEAR(b.width, 141.421f, 0.01f);
  EXPECT_NEAR(b.x + b.width / 2, 1080.0f, 0.01f);
}

TEST(RectTransformLayout, ReadsAuthoredFieldsAndRejectsBadOnes) {
  // Stands alone without a game object, as reading fields needs none.
  RectTransform rect;
  rect.ReadFields({{"anchorMin", {0, 1}},
                   {"anchorMax", {1, 1}},
                   {"pivot", {0.5, 1}},
                   {"anchoredPosition", {3, -4}},
                   {"sizeDelta", {10, 20}}});
  EXPECT_EQ(rect.anchorMin, glm::vec2(0, 1));
  EXPECT_EQ(rect.anchorMax, glm::vec2(1, 1));
  EXPECT_EQ(rect.pivot, glm::vec2(0.5f, 1));
  EXPECT_EQ(rect.anchoredPosition, glm::vec2(3, -4));
  EXPECT_EQ(rect.sizeDelta, glm::vec2(10, 20));
  // A pair needs two numbers, and the name below is not one of the known fields; both must throw
  // instead of leaving a silent default.
  EXPECT_THROW(rect.ReadFields({{"sizeDelta", {1}}}), std::invalid_argument);
  EXPECT_THROW(rect.ReadFields({{"size", {1, 2}}}), std::invalid_argument);
}

}  // namespace
}  // namespace engine
