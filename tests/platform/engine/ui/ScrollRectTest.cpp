#include "platform/engine/ui/ScrollRect.hpp"

#include "platform/engine/ui/UiTestSupport.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::MakeCanvas;
using testing::UiObject;

// A 400x400 viewport at the screen centre scrolling a 400x1000 list hung from its top-left
// corner: 600 units of travel.
struct ScrollingList {
  ScrollingList() {
    Canvas& canvas = MakeCanvas(runtime, "Canvas", 0);
    GameObject& viewport = UiObject(runtime, "Viewport", &canvas.gameObject(), {.size = {400, 400}});
    content = UiObject(runtime, "List", &viewport, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {400, 1000}})
                  .GetComponent<RectTransform>();
    scroll = &viewport.AddComponent<ScrollRect>();
    runtime.Step();
  }
  void Drag(glm::vec2 from, glm::vec2 to) {
    runtime.scriptedInput().PointerDown(from);
    runtime.Step();
    runtime.scriptedInput().Push(InputEvent::PointerMove(to));
    runtime.Step();
    runtime.scriptedInput().PointerUp(to);
    runtime.Step();
  }

  Runtime runtime;
  RectTransform* content;
  ScrollRect* scroll;
};

TEST(ScrollRect, NormalizedPositionPlacesTheContentWithinItsTravel) {
  ScrollingList list;
  EXPECT_FLOAT_EQ(list.scroll->VerticalNormalizedPosition(), 1.0f);  // starts at the top
  EXPECT_FLOAT_EQ(list.content->anchoredPosition.y, 0.0f);
  list.scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_FLOAT_EQ(list.content->anchoredPosition.y, 600.0f);  // bottom of the list in view
  list.scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(list.content->anchoredPosition.y, 450.0f);
  list.scroll->SetVerticalNormalizedPosition(3.0f);
  EXPECT_FLOAT_EQ(list.scroll->VerticalNormalizedPosition(), 1.0f);
}

TEST(ScrollRect, DraggingInsideMovesTheContentWithThePointerAndStopsAtItsEnds) {
  ScrollingList list;
  list.Drag({540, 960}, {540, 860});  // 100 px up on a 1080x1920 screen: 100 units
  EXPECT_NEAR(list.content->anchoredPosition.y, 100.0f, 0.01f);
  list.Drag({540, 960}, {540, -5000});
  EXPECT_FLOAT_EQ(list.scroll->VerticalNormalizedPosition(), 0.0f);
  EXPECT_FLOAT_EQ(list.content->anchoredPosition.y, 600.0f);
  list.Drag({100, 100}, {100, 900});  // starts outside the viewport: no scroll
  EXPECT_FLOAT_EQ(list.content->anchoredPosition.y, 600.0f);
  list.scroll->vertical = false;
  list.Drag({540, 960}, {540, 1200});
  EXPECT_FLOAT_EQ(list.content->anchoredPosition.y, 600.0f);
}

}  // namespace
}  // namespace engine
