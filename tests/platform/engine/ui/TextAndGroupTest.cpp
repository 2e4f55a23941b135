/*
 * Checks how canvas-group opacity combines down an object tree, and how a text label chooses its
 * font size and takes in authored fields. The tests that need layout build their own Runtime, hang
 * a child object under a canvas and attach the component to it. They then change the component or
 * its rectangle and ask for the result straight away, with no frame stepped in between, so the
 * answer must reflect the latest state. The field test works on a Text that belongs to no object.
 */
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/UiTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using testing::MakeCanvas;
using testing::UiObject;

TEST(CanvasGroupAlpha, MultipliesDownTheTreeAndSkipsDisabledGroups) {
  Runtime runtime;
  Canvas& canvas = MakeCanvas(runtime, "Canvas", 0);
  GameObject& outer = UiObject(runtime, "Outer", &canvas.gameObject(), {});
  GameObject& inner = UiObject(runtime, "Inner", &outer, {});
  GameObject& leaf = UiObject(runtime, "Leaf", &inner, {});
  auto& outerGroup = outer.AddComponent<CanvasGroup>();
  auto& innerGroup = inner.AddComponent<CanvasGroup>();
  outerGroup.SetAlpha(0.5f);
  innerGroup.SetAlpha(0.4f);
  // The leaf has no group of its own, so its value is the product of its ancestors: 0.5 * 0.4 =
  // 0.2.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.2f);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(outer), 0.5f);
  // A disabled group counts as a factor of 1 whatever alpha it holds, which leaves only the outer
  // 0.5.
  innerGroup.SetEnabled(false);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.5f);
  // Through the fade interface, clamped.
  IAlphaTarget& fade = outerGroup;
  // The inner group is still disabled, so the leaf shows the outer value alone: 1.7 is cut to 1
  // and -2 to 0.
  fade.SetAlpha(1.7f);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 1.0f);
  fade.SetAlpha(-2.0f);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.0f);
}

struct AutoSizeCase {
  const char* name;
  std::string text;
  glm::vec2 box;
  int32_t minSize;
  int32_t maxSize;
  // Between means strictly inside both bounds, so a size resting on either end fails it.
  enum { AtMin, AtMax, Between } expect;
};

TEST(TextAutoSize, ResolvesWithinItsBoundsToTheLargestSizeThatFits) {
  const std::vector<AutoSizeCase> cases{
      {"short word, roomy box", "Play", {800, 400}, 20, 120, AutoSizeCase::AtMax},
      {"long text, tiny box", std::string(400, 'W'), {50, 20}, 12, 80, AutoSizeCase::AtMin},
      {"title that must shrink", "Leaderboards and achievements", {600, 300}, 10, 200, AutoSizeCase::Between},
      // Wrapping: the width is more pixels than an int holds, so the six words fit on one line.
      {"box wider than any wrap width", "one two three four five six", {3e9f, 150}, 10, 100, AutoSizeCase::AtMax},
  };
  for (const auto& c : cases) {
    Runtime runtime;
    Canvas& canvas = MakeCanvas(runtime, "Canvas", 0);
    GameObject& object = UiObject(runtime, "Label", &canvas.gameObject(), {.size = c.box});
    auto& text = object.AddComponent<Text>();
    text.SetText(c.text);
    text.SetAutoSize(c.minSize, c.maxSize);
    int32_t size = text.ResolvedFontSize();
    EXPECT_GE(size, c.minSize) << c.name;
    EXPECT_LE(size, c.maxSize) << c.name;
    if (c.expect == AutoSizeCase::AtMax) {
      EXPECT_EQ(size, c.maxSize) << c.name;
    }
    if (c.expect == AutoSizeCase::AtMin) {
      EXPECT_EQ(size, c.minSize) << c.name;
    }
    if (c.expect == AutoSizeCase::Between) {
      EXPECT_GT(size, c.minSize) << c.name;
      EXPECT_LT(size, c.maxSize) << c.name;
    }
  }
}

TEST(TextAutoSize, FollowsTextAndRectChangesAndIsThePlainSizeWithoutAutoSize) {
  Runtime runtime;
  Canvas& canvas = MakeCanvas(runtime, "Canvas", 0);
  GameObject& object = UiObject(runtime, "Label", &canvas.gameObject(), {.size = {600, 120}});
  auto& text = object.AddComponent<Text>();
  // With wrapping off the text cannot break onto more lines, so a longer string has to shrink to
  // fit the width of 600.
  text.SetWrap(false);
  text.SetText("Score");
  text.SetAutoSize(10, 100);
  int32_t shortText = text.ResolvedFontSize();
  text.SetText("Score of the whole season");
  int32_t longText = text.ResolvedFontSize();
  EXPECT_LT(longText, shortText);  // the cached size is not reused after the text changed
  // This writes a plain field of the rectangle and calls nothing on the text, so the text has to
  // notice the new width when it is asked for its size.
  object.GetComponent<RectTransform>()->sizeDelta = {1200, 120};
  EXPECT_GT(text.ResolvedFontSize(), longText);  // nor after the rectangle grew
  text.DisableAutoSize();
  text.SetFontSize(33);
  EXPECT_EQ(text.ResolvedFontSize(), 33);
  EXPECT_THROW(text.SetAutoSize(0, 10), std::invalid_argument);
  EXPECT_THROW(text.SetAutoSize(20, 10), std::invalid_argument);
}

TEST(TextFields, ReadsAuthoredFields) {
  Text text;
  text.ReadFields({{"text", "Hello"},
                   {"fontSize", 52},
                   {"color", "#FF000080"},
                   {"alignment", "UpperRight"},
                   {"wrap", false},
                   {"autoSize", true},
                   {"minSize", 20},
                   {"maxSize", 60}});
  EXPECT_EQ(text.GetText(), "Hello");
  EXPECT_EQ(text.FontSize(), 52);
  EXPECT_FLOAT_EQ(text.color.r, 1.0f);
  // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(text.color.a, 0.502f, 0.001f);
  EXPECT_EQ(text.Alignment(), TextAlignment::UpperRight);
  EXPECT_FALSE(text.Wrap());
  EXPECT_TRUE(text.AutoSize());
  EXPECT_EQ(text.MinSize(), 20);
  EXPECT_EQ(text.MaxSize(), 60);
  EXPECT_THROW(Text().ReadFields({{"alignment", "Sideways"}}), std::invalid_argument);
  EXPECT_THROW(Text().ReadFields({{"autoSize", true}, {"minSize", 30}, {"maxSize", 20}}), std::invalid_argument);
}

}  // namespace
}  // namespace engine
