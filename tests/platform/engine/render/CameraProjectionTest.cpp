// Camera::WorldToScreenPoint and ScreenToWorldPoint against what the renderer draws.
#include "platform/engine/render/Camera.hpp"

#include "platform/engine/Runtime.hpp"
#include "platform/engine/render/Renderer.hpp"
#include "platform/engine/render/ShapeRenderer.hpp"

#include "RenderTestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

using testing::Close;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;
using testing::kWhite;
using testing::kYellow;

// Each channel may differ by less than 0.02, about five of the 255 steps of an 8-bit channel.
// Alpha is not compared.
bool IsColour(const Color& actual, const Color& expected) {
  auto near = [](float a, float b) { return std::abs(a - b) < 0.02f; };
  return near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b);
}

// The colour drawn at a screen point with the origin at the lower left.
Color PixelAt(const Renderer& renderer, glm::vec3 screen) {
  // ReadPixel counts rows from the top while the projection counts y from the bottom, so y is
  // subtracted from the height before rounding down. On a 960-pixel-high surface y = 412.8 gives
  // 547.2, which is row 547.
  return renderer.ReadPixel(static_cast<int>(std::floor(screen.x)),
                            static_cast<int>(std::floor(static_cast<float>(renderer.Height()) - screen.y)));
}

::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float tolerance) {
  // The tolerance applies to each axis on its own, not to the distance between the points. A NaN
  // coordinate fails its comparison, so it is reported as a mismatch.
  if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
      std::abs(actual.z - expected.z) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Each case renders one red square on blue, then projects points just inside and outside its edges
// and reads the pixels there. The colours tie the projection to the real drawing, and the way back
// through ScreenToWorldPoint ties the two conversions to each other.
TEST(CameraProjection, ProjectsWorldPointsOntoThePixelsTheRendererDrawsThem) {
  struct Case {
    const char* name;
    int width, height;
    glm::vec3 eye;
    float orthographicSize;
    glm::vec3 square;  // centre of a red square on the board, half side 0.25
  };
  // The square lies off the view's centre on both axes in every case, so a mirrored axis would
  // miss it. In the last case it is 2.9 units left of the camera and 1.2 above at 100 pixels per
  // unit, which puts it at (110, 420) from the lower left of an 800x600 screen.
  const std::vector<Case> cases{
      {"camera at the origin", 540, 960, {0, 10, 0}, 5.0f, {1.2f, 0.0f, -0.7f}},
      {"moved camera, full size", 1080, 1920, {3.0f, 12.0f, -2.0f}, 2.5f, {3.8f, 0.0f, -1.1f}},
      {"landscape screen, raised square", 800, 600, {-1.0f, 6.0f, 4.0f}, 3.0f, {-3.9f, 1.5f, 5.2f}},
  };
  for (const auto& c : cases) {
    // A new runtime for each case keeps the camera and square of the case before out of the
    // picture.
    Runtime runtime;
    auto renderer = Renderer::CreateSoftware(c.width, c.height);
    auto& camera = runtime.CreateObject("Camera").AddComponent<Camera>();
    camera.clearColor = kBlue;
    camera.orthographicSize = c.orthographicSize;
    camera.gameObject().transform().SetPosition(c.eye);
    auto& square = runtime.CreateObject("Square").AddComponent<ShapeRenderer>();
    square.kind = ShapeKind::Polygon;
    // The second coordinate of a point runs along world z, since the square lies flat on the board
    // under a camera looking down.
    square.points = {{-0.25f, -0.25f}, {-0.25f, 0.25f}, {0.25f, 0.25f}, {0.25f, -0.25f}};
    square.color = kRed;
    square.gameObject().transform().SetPosition(c.square);
    renderer->Render(runtime);  // also gives the application's screen the surface's size

    // The screen's height spans twice orthographicSize: 960 pixels over 10 units gives 96 pixels
    // per unit.
    const float ppu = static_cast<float>(c.height) / (2.0f * c.orthographicSize);
    // The margin keeps probes off the pixels that an edge may only partly cover. At 96 pixels per
    // unit the square's half side is 24 pixels, so the probes lie 21.5 and 26.5 pixels from its
    // centre along an axis.
    const float inset = 2.5f / ppu;  // 2.5 pixels, in world units
    struct Probe {
      const char* where;
      glm::vec3 world;
      Color expected;
    };
    // A point beyond a corner is blue even if only one axis is scaled correctly, so the last two
    // probes leave the square along a single axis each.
    const std::vector<Probe> probes{
        {"centre", c.square, kRed},
        {"inside the upper right corner", c.square + glm::vec3(0.25f - inset, 0.0f, 0.25f - inset), kRed},
        {"inside the lower left corner", c.square + glm::vec3(-0.25f + inset, 0.0f, -0.25f + inset), kRed},
        {"beyond the upper right corner", c.square + glm::vec3(0.25f + inset, 0.0f, 0.25f + inset), kBlue},
        {"beyond the lower left corner", c.square + glm::vec3(-0.25f - inset, 0.0f, -0.25f - inset), kBlue},
        {"right of the square", c.square + glm::vec3(0.25f + inset, 0.0f, 0.0f), kBlue},
        {"above the square", c.square + glm::vec3(0.0f, 0.0f, 0.25f + inset), kBlue},
    };
    for (const auto& p : probes) {
      glm::vec3 screen = camera.WorldToScreenPoint(p.world);
      // ReadPixel throws outside the surface, so a projection that misses the screen has to stop
      // the test here with a readable message.
      ASSERT_TRUE(screen.x >= 0.0f && screen.y >= 0.0f && screen.x < static_cast<float>(c.width) &&
                  screen.y < static_cast<float>(c.height))
          << c.name << ", " << p.where << ": off the screen";
      EXPECT_TRUE(IsColour(PixelAt(*renderer, screen), p.expected)) << c.name << ", " << p.where;
      // z carries the height lost by flattening the view: a camera at 6 and a square at 1.5 give
      // 4.5. The conversion back needs it to restore world y.
      EXPECT_FLOAT_EQ(screen.z, c.eye.y - p.world.y) << c.name << ", " << p.where << ": distance along the view";
      EXPECT_TRUE(Near(camera.ScreenToWorldPoint(screen), p.world, 1e-4f)) << c.name << ", " << p.where;
    }

    // The screen's edges are orthographicSize above and below the camera, and as far to the
    // sides as the screen's proportions make it.
    const float halfWidth = static_cast<float>(c.width) / (2.0f * ppu);
    // The screen's origin is the lower left corner, and z = 2 asks for the point two units below
    // the camera. In the first case that is (-2.8125, 8, -5).
    EXPECT_TRUE(Near(camera.ScreenToWorldPoint({0.0f, 0.0f, 2.0f}),
                     {c.eye.x - halfWidth, c.eye.y - 2.0f, c.eye.z - c.orthographicSize}, 1e-4f))
        << c.name;
    // With z = 0 the upper right corner comes back at the camera's own height.
    EXPECT_TRUE(Near(camera.ScreenToWorldPoint({static_cast<float>(c.width), static_cast<float>(c.height), 0.0f}),
                     {c.eye.x + halfWidth, c.eye.y, c.eye.z + c.orthographicSize}, 1e-4f))
        << c.name;
    // A point beyond the top edge is off the screen, as the loss watch reads it.
    EXPECT_GT(camera.WorldToScreenPoint(c.eye + glm::vec3(0.0f, 0.0f, c.orthographicSize + 0.1f)).y,
              static_cast<float>(c.height))
        << c.name;
  }
}

// No renderer takes part here; the screen's size is set by hand, so the projection must read it at
// the time of each call.
TEST(CameraProjection, FollowsTheScreenSizeAndNeverDividesByZero) {
  Runtime runtime;
  auto& camera = runtime.CreateObject("Camera").AddComponent<Camera>();
  camera.orthographicSize = 4.0f;
  Screen& screen = runtime.application().screen();
  screen.SetSize(400, 800);
  // 800 pixels over 8 units is 100 pixels per unit, so (1, 2) lands at 200 + 100 and 400 + 200.
  EXPECT_TRUE(Near(camera.WorldToScreenPoint({1.0f, 0.0f, 2.0f}), {300.0f, 600.0f, 0.0f}, 1e-3f));
  screen.SetSize(800, 400);
  // The height alone sets the scale: 400 pixels over 8 units is 50 per unit, giving 400 + 50 and
  // 200 + 100.
  EXPECT_TRUE(Near(camera.WorldToScreenPoint({1.0f, 0.0f, 2.0f}), {450.0f, 300.0f, 0.0f}, 1e-3f));

  auto finite = [](glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  struct Case {
    const char* name;
    int width, height;
    float orthographicSize;
  };
  // A zero size makes the scale infinite, while an empty screen or an infinite size makes it zero,
  // which breaks the way back instead.
  const std::vector<Case> cases{
      {"minimised screen", 0, 0, 4.0f},      {"zero size set by code", 400, 800, 0.0f},
      {"negative size", 400, 800, -3.0f},    {"size not a number", 400, 800, std::nanf("")},
      {"infinite size", 400, 800, INFINITY},
  };
  for (const auto& c : cases) {
    screen.SetSize(c.width, c.height);
    camera.orthographicSize = c.orthographicSize;
    glm::vec3 onScreen = camera.WorldToScreenPoint({1.0f, 0.0f, 2.0f});
    glm::vec3 inWorld = camera.ScreenToWorldPoint({10.0f, 20.0f, 1.0f});
    EXPECT_TRUE(finite(onScreen) && finite(inWorld)) << c.name;
    // A projection that returned a constant would be finite too. The round trip demands one that
    // can still be undone, even for these sizes.
    EXPECT_TRUE(Near(camera.WorldToScreenPoint(inWorld), {10.0f, 20.0f, 1.0f}, 1e-2f)) << c.name;
  }
}

}  // namespace
}  // namespace engine
