// Images with sprites: the PNG file drawn over the image's rectangle, tinted by its colour and
// cropped by its fill; a file that cannot be used falls back to the flat colour, logged once.

#include "platform/engine/render/Renderer.hpp"

#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/UiTestSupport.hpp"
#include "support/RecordingLogSink.hpp"
#include "support/ScratchFolder.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include "RenderTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

::testing::AssertionResult Close(const Color& actual, const Color& expected) {
  return testing::Close(actual, expected, 0.03f);  // sprites are scaled, so their pixels blend a little more
}

using testing::MakeCanvas;
using testing::UiObject;

// Writes a 2x2 PNG: red, green on the top row; blue, white below.
void WriteQuadrantsPng(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  const uint32_t pixels[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x)
      reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch)[x] = pixels[y * 2 + x];
  ASSERT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(surface);
}

// A 540x960 surface (half the reference size) with no camera, so the background is black, and
// one image of 400x200 reference units (200x100 pixels: x 170..370, y 430..530) at the centre.
struct SpriteFrame {
  explicit SpriteFrame(const testing_support::ScratchFolder& assets) : renderer(Renderer::CreateSoftware(540, 960)) {
    runtime.application().SetStreamingAssetsPath(assets.Path());
    Canvas& canvas = MakeCanvas(runtime, "Menu", 0);
    image = &UiObject(runtime, "Picture", &canvas.gameObject(), {.size = {400, 200}}).AddComponent<Image>();
  }

  Runtime runtime;
  std::unique_ptr<Renderer> renderer;
  Image* image = nullptr;
};

TEST(SpriteDrawing, TheSpriteIsScaledToTheRectTintedByTheColourAndCroppedByTheFill) {
  testing_support::ScratchFolder assets;
  WriteQuadrantsPng(assets / "Sprites/Quadrants.png");
  SpriteFrame frame(assets);
  frame.image->sprite = "Sprites/Quadrants.png";
  frame.image->color = {1.0f, 0.5f, 1.0f, 1.0f};  // halves green

  struct Probe {
    const char* where;
    int x, y;
    Color whole;     // fill 1
    Color halfFill;  // fill 0.5
  };
  const Color black{0, 0, 0, 1};
  const Color red{1, 0, 0, 1};
  const Color blue{0, 0, 1, 1};
  const std::vector<Probe> probes{
      {"top-left quarter", 220, 455, red, red},
      {"top-right quarter", 320, 455, {0, 0.5f, 0, 1}, black},
      {"bottom-left quarter", 220, 505, blue, blue},
      {"bottom-right quarter", 320, 505, {1, 0.5f, 1, 1}, black},
      // With the fill cropping, the drawn half shows only the sprite's left column; a squashed
      // sprite would show its right column here.
      {"right end of the filled half, top", 262, 455, red, red},
      {"left of the image", 160, 480, black, black},
      {"below the image", 220, 540, black, black},
  };
  frame.renderer->Render(frame.runtime);
  for (const auto& p : probes) EXPECT_TRUE(Close(frame.renderer->ReadPixel(p.x, p.y), p.whole)) << p.where;
  frame.image->SetFillAmount(0.5f);
  frame.renderer->Render(frame.runtime);
  for (const auto& p : probes)
    EXPECT_TRUE(Close(frame.renderer->ReadPixel(p.x, p.y), p.halfFill)) << p.where << " (half filled)";
}

TEST(SpriteDrawing, AnUnusableFileDrawsTheColourAndIsLoggedOnceByName) {
  struct Case {
    const char* what;
    const char* sprite;
    const char* contents;  // nullptr: no file
  };
  const std::vector<Case> cases{
      {"missing file", "Sprites/Missing.png", nullptr},
      {"not a picture", "Sprites/Broken.png", "this is not a PNG file"},
      {"a folder", "Sprites", nullptr},
  };
  for (const auto& c : cases) {
    testing_support::ScratchFolder assets;
    std::filesystem::create_directories(assets / "Sprites");
    if (c.contents) assets.Write(c.sprite, c.contents);
    testing_support::RecordingLogSink log;
    SpriteFrame frame(assets);
    frame.image->sprite = c.sprite;
    frame.image->color = {0, 1, 0, 1};
    for (int i = 0; i < 3; ++i) frame.renderer->Render(frame.runtime);
    EXPECT_TRUE(Close(frame.renderer->ReadPixel(270, 480), {0, 1, 0, 1})) << c.what;
    EXPECT_TRUE(Close(frame.renderer->ReadPixel(160, 480), {0, 0, 0, 1})) << c.what;
    std::vector<std::string> errors = log.Texts(logging::Level::Error);
    const std::string file = (assets.Path() / c.sprite).string();
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [&](const std::string& line) { return line.find(file) != std::string::npos; }),
              1)
        << c.what;
    EXPECT_EQ(errors.size(), 1u) << c.what;
  }
}

}  // namespace
}  // namespace engine
