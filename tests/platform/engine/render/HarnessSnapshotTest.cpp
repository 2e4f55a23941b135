// GameHarness::Snapshot: the current frame, drawn headless at the screen's size, as a PNG file.

#include "support/GameHarness.hpp"

#include "platform/engine/render/Camera.hpp"
#include "platform/engine/render/Renderer.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/UiTestSupport.hpp"
#include "support/ScratchFolder.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// The size of the PNG at `file` and the colour at its centre, as 0xRRGGBB.
struct Decoded {
  // The zeros stay when the image cannot be loaded, so the size checks fail as well.
  int width = 0;
  int height = 0;
  uint32_t centre = 0;
};

Decoded Decode(const std::filesystem::path& file) {
  Decoded decoded;
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) {
    // The failure is recorded without leaving the test, because a fatal assertion cannot be used
    // in a function that returns a value.
    ADD_FAILURE() << "cannot decode " << file << ": " << IMG_GetError();
    return decoded;
  }
  // In this format a pixel read as a 32-bit number is 0xAARRGGBB, whatever layout the PNG was
  // loaded in.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  decoded.width = argb->w;
  decoded.height = argb->h;
  // The pitch is in bytes and may include padding, so the row is found in bytes before the column
  // is indexed in whole pixels. For 540x960 this is row 480, column 270.
  const auto* row = static_cast<const uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(argb->h / 2) * argb->pitch;
  decoded.centre = reinterpret_cast<const uint32_t*>(row)[argb->w / 2] & 0xFFFFFFu;
  SDL_FreeSurface(argb);
  SDL_FreeSurface(loaded);
  return decoded;
}

TEST(HarnessSnapshot, WritesTheCurrentFrameAtTheScreenSizeWithoutAWindow) {
  testing_support::ScratchFolder folder;
  testing_support::GameHarness game;
  Runtime& runtime = game.runtime();
  runtime.CreateObject("Camera").AddComponent<Camera>().clearColor = {0, 0, 1, 1};
  Canvas& canvas = testing::MakeCanvas(runtime, "Menu", 0);
  Image& image = testing::UiObject(runtime, "Panel", &canvas.gameObject(), {.size = {200, 200}}).AddComponent<Image>();
  image.color = {1, 0, 0, 1};

  struct Case {
    const char* name;
    int width, height;
    // Runs before the case's frame. Changes stay in the scene for later cases, so the order of the
    // cases matters.
    std::function<void()> change;
    uint32_t centre;
  };
  const std::vector<Case> cases{
      {"the default screen", 1080, 1920, [] {}, 0xFF0000u},
      {"a smaller screen, after a change in the scene", 540, 960,
       [&] {
         image.color = {0, 1, 0, 1};
       },
       0x00FF00u},
      {"the panel gone", 540, 960, [&] { image.gameObject().SetActive(false); }, 0x0000FFu},
  };
  for (const auto& c : cases) {
    runtime.application().screen().SetSize(c.width, c.height);
    c.change();
    // The size and the change are set before this step, so the snapshot shows a frame that has
    // seen both.
    game.StepFrames(1);
    // A file of its own for each case means an earlier picture cannot pass for a later one.
    const auto file = folder / (std::string(c.name) + ".png");
    game.Snapshot(file);
    Decoded decoded = Decode(file);
    EXPECT_EQ(decoded.width, c.width) << c.name;
    EXPECT_EQ(decoded.height, c.height) << c.name;
    EXPECT_EQ(decoded.centre, c.centre) << c.name;
  }

  // A minimised screen has nothing to show; no file is written.
  runtime.application().screen().SetSize(0, 0);
  EXPECT_THROW(game.Snapshot(folder / "minimised.png"), RenderError);
  EXPECT_FALSE(std::filesystem::exists(folder / "minimised.png"));
  // A usable size again, so that the next error can only come from the path.
  runtime.application().screen().SetSize(64, 64);
  EXPECT_THROW(game.Snapshot("/proc/no-such-folder/shot.png"), RenderError);
  // Checked last, so it covers every snapshot above, the failed ones included.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

}  // namespace
}  // namespace engine
