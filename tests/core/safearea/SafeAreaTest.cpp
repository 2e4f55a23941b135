// The screen's safe area, its provider, and the layout the safe-area components derive from it.

#include "core/injection/ContainerExtensions.hpp"
#include "core/safearea/Helpers/SafeAreaLayout.hpp"
#include "core/safearea/SafeAreaProviderController.hpp"
#include "platform/di/Di.hpp"
#include "platform/engine/Runtime.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

using Common::Engine::AnchorRange;
using Common::Engine::ISafeAreaProvider;
using Common::Engine::SafeAreaProviderController;
using engine::ScreenRect;

// One row of the inset table. The expected rectangle is x, y, width, height with its origin at the
// bottom left, so a bottom inset moves y while a top inset only shortens the height.
struct InsetCase {
  const char* name;
  int32_t width, height;
  engine::ScreenInsets insets;
  ScreenRect expected;
};

// GoogleTest finds this overload by its name and prints the case's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const InsetCase& c, std::ostream* out) { *out << c.name; }

class SimulatedInsets : public ::testing::TestWithParam<InsetCase> {};

TEST_P(SimulatedInsets, TakeTheirPixelsOffTheWholeScreen) {
  const InsetCase& c = GetParam();
  engine::Screen screen;
  screen.SetSize(c.width, c.height);
  screen.SetSimulatedInsets(c.insets.left, c.insets.top, c.insets.right, c.insets.bottom);
  EXPECT_EQ(screen.SafeArea(), c.expected);
  // The insets must leave the full-screen rectangle alone; only the safe area shrinks.
  EXPECT_EQ(screen.FullScreen(), (ScreenRect{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)}));
}

// Insets are given as left, top, right, bottom. EveryEdge: x is 10, y is the bottom inset 40, the
// width 1000 - 10 - 30 = 960 and the height 2000 - 20 - 40 = 1940. In the oversized case 100 - 80
// - 80 would be negative, so the width stops at 0, and the bottom inset of 300 is held to the
// height of 200.
const InsetCase kInsetCases[] = {
    {"NoInsetIsTheWholeScreen", 1080, 1920, {}, {0, 0, 1080, 1920}},
    {"NotchAtTheTop", 1080, 2000, {0, 100, 0, 0}, {0, 0, 1080, 1900}},
    {"BottomInsetMovesTheOriginUp", 1080, 1920, {0, 0, 0, 50}, {0, 50, 1080, 1870}},
    {"EveryEdge", 1000, 2000, {10, 20, 30, 40}, {10, 40, 960, 1940}},
    {"InsetsWiderThanTheScreen", 100, 200, {80, 0, 80, 300}, {80, 200, 0, 0}},
    {"MinimisedWindow", 0, 0, {10, 10, 10, 10}, {0, 0, 0, 0}},
};

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Screen, SimulatedInsets, ::testing::ValuesIn(kInsetCases),
                         [](const auto& testCase) { return testCase.param.name; });

TEST(Screen, RejectsNegativeSizesAndInsetsThatAreNotPixels) {
  engine::Screen screen;
  EXPECT_EQ(screen.Width(), engine::Screen::kDefaultWidth);
  EXPECT_EQ(screen.Height(), engine::Screen::kDefaultHeight);
  EXPECT_THROW(screen.SetSize(-1, 10), std::invalid_argument);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  // Each set has a single bad edge, one negative, one not a number and one infinite, so every kind
  // has to be caught by itself.
  for (const engine::ScreenInsets& bad :
       {engine::ScreenInsets{-1, 0, 0, 0}, engine::ScreenInsets{0, nan, 0, 0}, engine::ScreenInsets{0, 0, infinity, 0}})
    EXPECT_THROW(screen.SetSimulatedInsets(bad.left, bad.top, bad.right, bad.bottom), std::invalid_argument);
  // A rejected call must change nothing, so the insets are still at their defaults after all
  // three.
  EXPECT_EQ(screen.SimulatedInsets(), engine::ScreenInsets{});
}

TEST(SafeAreaProviderController, ReadsTheRunningEnginesSafeAreaAtEachCall) {
  engine::Runtime runtime;
  di::DiContainer container;
  Common::Injection::ContainerExtensions::BindController<SafeAreaProviderController>(container);
  container.Start();
  // Resolved once and kept while the screen changes below, so a provider that stored the area at
  // start-up would fail.
  const ISafeAreaProvider& provider = container.Resolve<ISafeAreaProvider>();

  engine::Screen& screen = runtime.application().screen();
  screen.SetSize(800, 1600);
  EXPECT_EQ(provider.SafeArea(), (ScreenRect{0, 0, 800, 1600}));
  screen.SetSimulatedInsets(0, 60, 0, 30);
  // The bottom inset of 30 gives y, and the height is 1600 - 60 - 30 = 1510.
  EXPECT_EQ(provider.SafeArea(), (ScreenRect{0, 30, 800, 1510}));
  // A component without the container makes its own; it reads the same engine.
  EXPECT_EQ(SafeAreaProviderController().SafeArea(), provider.SafeArea());
  container.Dispose();
}

TEST(SafeAreaLayout, AScreenWithoutANotchFitsTheWholeScreen) {
  const glm::vec2 screen{1080, 1920};
  const ScreenRect full{0, 0, 1080, 1920};
  // Anchors are fractions of the screen, so a safe area equal to the screen spans 0 to 1 on both
  // axes.
  EXPECT_EQ(Common::Engine::FittedAnchors(full, screen), (AnchorRange{{0, 0}, {1, 1}}));
  EXPECT_EQ(Common::Engine::FittedReferenceResolution({1080, 1920}, full, screen), glm::vec2(1080, 1920));
  const auto margins = Common::Engine::MarginAnchors(full, screen);
  ASSERT_TRUE(margins);
  EXPECT_EQ(margins->top.min.y, margins->top.max.y);  // every panel is empty
  EXPECT_EQ(margins->bottom.min.y, margins->bottom.max.y);
  EXPECT_EQ(margins->left.min.x, margins->left.max.x);
  EXPECT_EQ(margins->right.min.x, margins->right.max.x);
}

// The safe height is 1900 of 2000 pixels, so the upper anchor is 1900 / 2000 = 0.95 and the top
// panel takes the remaining 0.95 to 1.
TEST(SafeAreaLayout, ANotchOfAHundredPixelsOnTwoThousand) {
  const glm::vec2 screen{1000, 2000};
  const ScreenRect safe{0, 0, 1000, 1900};
  EXPECT_EQ(Common::Engine::FittedAnchors(safe, screen), (AnchorRange{{0, 0}, {1, 0.95f}}));
  // The reference grows so the interface keeps its size in the smaller area.
  const auto resolution = Common::Engine::FittedReferenceResolution({1080, 1920}, safe, screen);
  ASSERT_TRUE(resolution);
  EXPECT_FLOAT_EQ(resolution->x, 1080.0f);
  // The height is scaled by screen over safe area, 1920 * 2000 / 1900, or about 2021; the safe
  // area has the full width, so 1080 is unchanged.
  EXPECT_FLOAT_EQ(resolution->y, 1920.0f / 1900.0f * 2000.0f);
  const auto margins = Common::Engine::MarginAnchors(safe, screen);
  ASSERT_TRUE(margins);
  EXPECT_EQ(margins->top, (AnchorRange{{0, 0.95f}, {1, 1}}));
  EXPECT_EQ(margins->bottom, (AnchorRange{{0, 0}, {1, 0}}));

  // Insets on all sides: x runs from 50 to 950 of 1000, giving side panels up to 0.05 and from
  // 0.95, and the lower edge at 20 of 2000 gives 0.01.
  const auto sides = Common::Engine::MarginAnchors({50, 20, 900, 1960}, screen);
  ASSERT_TRUE(sides);
  EXPECT_EQ(sides->left, (AnchorRange{{0, 0}, {0.05f, 1}}));
  EXPECT_EQ(sides->right, (AnchorRange{{0.95f, 0}, {1, 1}}));
  EXPECT_EQ(sides->bottom, (AnchorRange{{0, 0}, {1, 0.01f}}));
}

// The layout helpers divide by these sizes, so a zero, negative or NaN one has to yield an empty
// result instead of infinite or NaN anchors. NaN needs its own rows because ordered comparisons
// with it are false, and a plain "is it zero or less" test would let it through.
TEST(SafeAreaLayout, AnAreaOrScreenWithoutSizeIsSkippedNotDividedBy) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    ScreenRect safe;
    glm::vec2 screen;
  } cases[] = {
      {{0, 0, 1080, 1920}, {0, 0}},     // minimised window
      {{0, 0, 1080, 1920}, {1080, 0}},  // no height
      {{0, 0, 0, 0}, {1080, 1920}},     // insets ate the screen
      {{0, 0, 1080, 0}, {1080, 1920}},      {{0, 0, nan, 1920}, {1080, 1920}},
      {{nan, 0, 1080, 1920}, {1080, 1920}}, {{0, 0, 1080, 1920}, {-1080, 1920}},
  };
  // The check and the three helpers must agree on each row, so a caller may rely on CanLayOut or
  // on the empty result alike.
  for (const auto& c : cases) {
    EXPECT_FALSE(Common::Engine::CanLayOut(c.safe, c.screen));
    EXPECT_FALSE(Common::Engine::FittedAnchors(c.safe, c.screen));
    EXPECT_FALSE(Common::Engine::FittedReferenceResolution({1080, 1920}, c.safe, c.screen));
    EXPECT_FALSE(Common::Engine::MarginAnchors(c.safe, c.screen));
  }
}

}  // namespace
