// How the world shapes are drawn: anti-aliased rims, mitred and closed bands, outlines, texts
// that turn and scale with their object, and the authored fields of the outline.
#include "platform/engine/EulerAngles.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/render/Renderer.hpp"
#include "platform/engine/render/ShapeRenderer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// The drawing tests build a small scene in code, render it in software and judge the picture by
// reading pixels back. Board holds the runtime and the renderer: a test adds shapes through Add,
// calls Render, then samples single points with At or measures areas with BlendedIn and LitBox.
// Those readers see the picture drawn last, so a change to a shape or a transform shows only after
// another Render. The last test needs no Board and checks ReadFields on a bare ShapeRenderer.
const Color kBlack{0, 0, 0, 1};
const Color kRed{1, 0, 0, 1};
const Color kWhite{1, 1, 1, 1};

// Alpha is not compared. The tolerance of 0.03 is about seven steps of an 8-bit channel, enough to
// absorb rounding when colours are blended.
bool IsColour(const Color& actual, const Color& expected) {
  auto near = [](float a, float b) { return std::abs(a - b) < 0.03f; };
  return near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b);
}

// A 540x960 surface seen by a camera at the origin with 100 pixels per world unit: world (x, z)
// is pixel (270 + 100 x, 480 - 100 z).
struct Board {
  Board() : renderer(Renderer::CreateSoftware(540, 960)) {
    auto& camera = runtime.CreateObject("Camera").AddComponent<Camera>();
    camera.clearColor = kBlack;
    // Half the visible height: 2 * 4.8 = 9.6 units over 960 rows gives the 100 pixels per unit
    // that At and BlendedIn count on.
    camera.orthographicSize = 4.8f;
    // Only the height above the x-z plane is set; x and z stay 0, which puts the world's origin at
    // pixel (270, 480).
    camera.gameObject().transform().SetPosition({0, 10, 0});
  }

  ShapeRenderer& Add(ShapeKind kind, Color color) {
    auto& shape = runtime.CreateObject("Shape").AddComponent<ShapeRenderer>();
    shape.kind = kind;
    shape.color = color;
    return shape;
  }

  // Picks the pixel that contains the point: (0.5, 0.25) is pixel (320, 455). The point must lie
  // on the surface, so x is from -2.7 to just under 2.7 and z from just over -4.8 to 4.8.
  Color At(float x, float z) {
    return renderer->ReadPixel(static_cast<int>(std::floor(270.0f + 100.0f * x)),
                               static_cast<int>(std::floor(480.0f - 100.0f * z)));
  }

  // Pixels in the world box (x0, z0)-(x1, z1) whose red is strictly between the background's
  // and the shape's.
  int BlendedIn(float x0, float z0, float x1, float z1) {
    int blended = 0;
    // Rows grow downwards while z grows upwards, so the first row comes from z1. Both ends are
    // included: z from 0.2 to 0.4 is rows 440 to 460.
    for (int y = static_cast<int>(480.0f - 100.0f * z1); y <= static_cast<int>(480.0f - 100.0f * z0); ++y)
      for (int x = static_cast<int>(270.0f + 100.0f * x0); x <= static_cast<int>(270.0f + 100.0f * x1); ++x) {
        const float r = renderer->ReadPixel(x, y).r;
        // Only red is tested, which serves white and red shapes on black alike; the margins of
        // 0.08 keep nearly pure pixels from counting as blended.
        blended += r > 0.08f && r < 0.92f ? 1 : 0;
      }
    return blended;
  }

  // The box of the pixels lighter than half: {width, height}; {0, 0} when there is none.
  std::pair<int, int> LitBox() {
    // The minima start beyond every column and row and the maxima below them, so the first lit
    // pixel sets all four. A maxX still at -1 then means that nothing was lit.
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
    for (int y = 0; y < renderer->Height(); ++y)
      for (int x = 0; x < renderer->Width(); ++x)
        if (renderer->ReadPixel(x, y).r > 0.5f) {
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
          minY = std::min(minY, y);
          maxY = std::max(maxY, y);
        }
    if (maxX < 0) return {0, 0};
    // Both ends are lit pixels, hence the + 1: columns 100 to 109 are 10 wide.
    return {maxX - minX + 1, maxY - minY + 1};
  }

  Runtime runtime;
  // Declared after the runtime, so it is destroyed before it.
  std::unique_ptr<Renderer> renderer;
};

TEST(ShapeDrawing, CirclesPolygonsAndBandsHaveAntiAliasedRims) {
  struct Case {
    const char* name;
    std::function<void(Board&)> arrange;
    glm::vec4 box;  // x0, z0, x1, z1: a stretch of edge, 20 pixels long
    // The vec2 holds world x and z, as At takes them.
    std::vector<std::pair<glm::vec2, Color>> probes;
  };
  const std::vector<Case> cases{
      {"circle, steep part of the rim",
       [](Board& b) { b.Add(ShapeKind::Circle, kWhite).radius = 1.0f; },
       {0.85f, 0.2f, 1.05f, 0.4f},
       {{{0, 0}, kWhite}, {{0.9f, 0}, kWhite}, {{1.1f, 0}, kBlack}}},
      {"circle, diagonal part of the rim",
       [](Board& b) { b.Add(ShapeKind::Circle, kWhite).radius = 1.0f; },
       {0.6f, 0.6f, 0.8f, 0.8f},
       {}},
      {"triangle with a slanted edge",
       [](Board& b) {
         // The left edge rises 2 over 1.6 and crosses z = 0 at x = -0.2, the middle of the box
         // below.
         b.Add(ShapeKind::Polygon, kWhite).points = {{-1, -1}, {0.6f, 1}, {1, -1}};
       },
       {-0.4f, -0.1f, 0.0f, 0.1f},
       {{{0.3f, -0.5f}, kWhite}, {{-0.8f, 0.5f}, kBlack}}},
      {"slanted band",
       [](Board& b) {
         auto& line = b.Add(ShapeKind::Line, kWhite);
         // The centre line is z = 0.75x - 0.25. Half the width, 0.15, measured straight up is 0.15
         // * 1.25 = 0.1875, so the upper edge is z = 0.75x - 0.0625 and crosses the box, while the
         // lower edge misses it.
         line.points = {{-1, -1}, {1, 0.5f}};
         line.width = 0.3f;
       },
       {-0.3f, -0.1f, 0.3f, 0.1f},
       {{{1.0f / 3.0f, 0}, kWhite}, {{-0.5f, 0.5f}, kBlack}}},
      {"hairline, thinner than a pixel",
       [](Board& b) {
         auto& line = b.Add(ShapeKind::Line, kWhite);
         line.points = {{-1, -1}, {1, 0.5f}};
         // 0.6 of a pixel. The line crosses the box only from x = 0.2 to 0.3, about ten columns,
         // so it must leave a blended pixel in nearly each of them to reach the 8 asked for below.
         line.width = 0.006f;
       },
       {-0.3f, -0.1f, 0.3f, 0.1f},
       {{{-0.5f, 0.5f}, kBlack}}},
  };
  for (const auto& c : cases) {
    // A fresh board for each case, so that no shape of an earlier case is in the picture.
    Board board;
    c.arrange(board);
    board.renderer->Render(board.runtime);
    // A hard edge has no blended pixel; a smooth one about one per row.
    EXPECT_GE(board.BlendedIn(c.box.x, c.box.y, c.box.z, c.box.w), 8) << c.name;
    for (const auto& [at, colour] : c.probes) EXPECT_TRUE(IsColour(board.At(at.x, at.y), colour)) << c.name;
  }
}

TEST(ShapeDrawing, BandsAreMitredAtCornersAndCloseWhenTheLastPointRepeatsTheFirst) {
  Board board;
  auto& square = board.Add(ShapeKind::Line, kWhite);
  // The band reaches 0.1 past its centre line, so a mitred corner ends at (1.1, 1.1). A bevel
  // would cut it along x + z = 2.1, and the probe at 1.07 + 1.07 = 2.14 lies beyond that cut. The
  // repeated first point asks for the same join at (-1, -1).
  square.points = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
  square.width = 0.2f;
  auto& open = board.Add(ShapeKind::Line, kRed);
  // An open strip must stop at its end points: an end lengthened by half the width would reach x =
  // -2.1 and cover the probe at -2.07.
  open.points = {{-2, 2.5f}, {0, 2.5f}, {0, 3.5f}};
  open.width = 0.2f;
  board.renderer->Render(board.runtime);
  struct Probe {
    const char* where;
    glm::vec2 at;
    Color expected;
  };
  const std::vector<Probe> probes{
      {"outer tip of a corner", {1.07f, 1.07f}, kWhite},
      {"outer tip of the corner at the first point", {-1.07f, -1.07f}, kWhite},
      {"middle of a side", {0, -1.0f}, kWhite},
      {"inside the square", {0, 0}, kBlack},
      {"outer tip of the open strip's corner", {0.07f, 2.43f}, kRed},
      {"beyond the open strip's square end", {-2.07f, 2.5f}, kBlack},
      {"beside the open strip's last point", {0.15f, 3.45f}, kBlack},
  };
  for (const auto& p : probes) EXPECT_TRUE(IsColour(board.At(p.at.x, p.at.y), p.expected)) << p.where;
}

TEST(ShapeDrawing, OutlinesSitOnTheEdgeOfCirclesAndPolygons) {
  struct Case {
    const char* name;
    ShapeKind kind;
    float alpha;
  };
  const Color halfRed{0.5f, 0, 0, 1};
  for (const Case& c :
       {Case{"opaque circle", ShapeKind::Circle, 1.0f}, Case{"see-through circle", ShapeKind::Circle, 0.5f},
        Case{"square", ShapeKind::Polygon, 1.0f}, Case{"see-through square", ShapeKind::Polygon, 0.5f}}) {
    Board board;
    auto& shape = board.Add(c.kind, {1, 0, 0, c.alpha});
    shape.radius = 1.0f;
    // The kind decides whether radius or points counts. The square's half side equals the radius,
    // so the same probes near the x axis serve both.
    shape.points = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    // Centred on the edge at 1, the outline covers 0.9 to 1.1; the probes at 0.96 and 1.04 test
    // its two halves, those at 0.8 and 1.15 its limits.
    shape.outlineWidth = 0.2f;
    shape.outlineColor = kWhite;
    board.renderer->Render(board.runtime);
    // Red at alpha 0.5 over black gives 0.5 red. The outline has its own alpha of 1 and must hide
    // the fill beneath its inner half.
    const Color inside = c.alpha < 1.0f ? halfRed : kRed;
    EXPECT_TRUE(IsColour(board.At(0, 0), inside)) << c.name << ": centre";
    EXPECT_TRUE(IsColour(board.At(0.8f, 0.05f), inside)) << c.name << ": inside the outline";
    EXPECT_TRUE(IsColour(board.At(0.96f, 0.05f), kWhite)) << c.name << ": inner half of the outline";
    EXPECT_TRUE(IsColour(board.At(1.04f, 0.05f), kWhite)) << c.name << ": outer half of the outline";
    EXPECT_TRUE(IsColour(board.At(1.15f, 0.05f), kBlack)) << c.name << ": beyond the outline";
  }
}

TEST(ShapeDrawing, WorldTextsTurnAndScaleWithTheirObject) {
  Board board;
  auto& label = board.Add(ShapeKind::Text, kWhite);
  label.SetText("MMMMMM");
  label.textSize = 0.4f;
  board.renderer->Render(board.runtime);
  auto [width, height] = board.LitBox();
  // The later checks compare with these two measures, so the test stops here if they are useless;
  // an empty picture, {0, 0}, fails too.
  ASSERT_GT(width, 2 * height) << "a line of text is wider than high";

  Transform& transform = label.gameObject().transform();
  transform.SetLocalScale({2, 2, 2});
  board.renderer->Render(board.runtime);
  auto [scaledWidth, scaledHeight] = board.LitBox();
  EXPECT_NEAR(scaledWidth, 2 * width, width * 0.1);
  // The height is the smaller measure, so a pixel of rounding is a larger share of it; hence 0.2
  // where the width gets 0.1.
  EXPECT_NEAR(scaledHeight, 2 * height, height * 0.2);

  // A scale between the sizes the glyphs are drawn at is reached by scaling the texture.
  transform.SetLocalScale({1.37f, 1.37f, 1.37f});
  board.renderer->Render(board.runtime);
  EXPECT_NEAR(board.LitBox().first, 1.37 * width, width * 0.1);

  // Back to scale 1 first, so that the turned box can be compared with the first one, width and
  // height swapped.
  transform.SetLocalScale({1, 1, 1});
  transform.SetRotation(QuaternionFromEuler({0, 90, 0}));  // a quarter turn: the line runs down the screen
  board.renderer->Render(board.runtime);
  auto [turnedWidth, turnedHeight] = board.LitBox();
  EXPECT_NEAR(turnedHeight, width, width * 0.1);
  EXPECT_NEAR(turnedWidth, height, height * 0.2);
}

TEST(ShapeDrawing, AWorldTextShowsOverTheShapesDrawnAfterIt) {
  // A label with its backdrop as a child: the child comes later in the scene, yet the text is
  // drawn over it.
  Board board;
  auto& label = board.Add(ShapeKind::Text, kWhite);
  label.SetText("MMMMMM");
  label.textSize = 0.4f;
  auto& backdrop = board.runtime.CreateObject("Backdrop", &label.gameObject()).AddComponent<ShapeRenderer>();
  backdrop.kind = ShapeKind::Polygon;
  backdrop.color = kRed;
  backdrop.points = {{-2, -1}, {2, -1}, {2, 1}, {-2, 1}};
  board.renderer->Render(board.runtime);
  int glyphPixels = 0;  // white (green and blue) on red
  // The window is the backdrop's rectangle: x from -2 to 2 is columns 70 to 470, z from -1 to 1 is
  // rows 380 to 580.
  for (int y = 380; y < 580; ++y)
    for (int x = 70; x < 470; ++x) glyphPixels += board.renderer->ReadPixel(x, y).g > 0.5f ? 1 : 0;
  EXPECT_GT(glyphPixels, 50);
  EXPECT_TRUE(IsColour(board.At(1.9f, 0.9f), kRed)) << "the backdrop is drawn around the text";
}

TEST(ShapeDrawing, ShapesFarOffTheSurfaceOrHugeAreDrawnWhereTheyShow) {
  Board board;
  auto& far = board.Add(ShapeKind::Polygon, kWhite);
  far.points = {{-1, -1}, {0, 1}, {1, -1}};
  // At 100 pixels per unit this lands 1e8 pixels to the right, and the line below runs 5e7 rows
  // above the centre. Pixel coordinates this large must not wrap round onto the surface.
  far.gameObject().transform().SetPosition({1e6f, 0, 0});
  auto& farLine = board.Add(ShapeKind::Line, kWhite);
  farLine.points = {{-1e6f, 5e5f}, {1e6f, 5e5f}};
  board.renderer->Render(board.runtime);
  EXPECT_EQ(board.LitBox(), std::make_pair(0, 0));

  board.Add(ShapeKind::Circle, kWhite).radius = 1e6f;  // covers the whole surface
  board.renderer->Render(board.runtime);
  EXPECT_TRUE(IsColour(board.renderer->ReadPixel(0, 0), kWhite));
  EXPECT_TRUE(IsColour(board.renderer->ReadPixel(539, 959), kWhite));
}

TEST(ShapeRendererFields, ReadsTheOutlineAndRefusesANegativeWidth) {
  ShapeRenderer shape;
  shape.ReadFields(
      {{"kind", "Circle"}, {"radius", 0.3}, {"outlineWidth", 0.05}, {"outlineColor", "#FF0000"}, {"color", "#FFFFFF"}});
  EXPECT_EQ(shape.kind, ShapeKind::Circle);
  EXPECT_FLOAT_EQ(shape.outlineWidth, 0.05f);
  EXPECT_TRUE(IsColour(shape.outlineColor, kRed));

  ShapeRenderer negative;
  try {
    negative.ReadFields({{"kind", "Polygon"}, {"outlineWidth", -0.1}});
    // FAIL ends the test here; without it, a negative width that was accepted would pass
    // unnoticed.
    FAIL() << "a negative outline width was accepted";
  } catch (const std::invalid_argument& e) {
    // The message has to name the field, so that whoever wrote the data can find the mistake.
    EXPECT_NE(std::string(e.what()).find("outlineWidth"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace engine
