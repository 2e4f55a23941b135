#include "platform/engine/render/Renderer.hpp"

#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/render/ShapeRenderer.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/UiComponents.hpp"
#include "platform/engine/ui/UiTestSupport.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include "RenderTestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

namespace engine {
namespace {

using testing::Close;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;
using testing::kWhite;
using testing::kYellow;

using testing::Layout;
using testing::MakeCanvas;
using testing::UiObject;

Image& AddImage(Runtime& runtime, GameObject& parent, const char* name, const Layout& layout, Color color) {
  auto& image = UiObject(runtime, name, &parent, layout).AddComponent<Image>();
  image.color = color;
  return image;
}

// A known frame on a 540x960 software surface (half the reference size, so layout is scaled):
// a blue camera clear, a red image at the centre, a green one on a higher canvas overlapping
// its right edge, a white image under a half-transparent group, a yellow bar filled half way,
// a white title, a world circle, and things that must not show.
class KnownFrame : public ::testing::Test {
 protected:
  KnownFrame() : renderer(Renderer::CreateSoftware(540, 960)) {
    auto& camera = runtime.CreateObject("Camera").AddComponent<Camera>();
    camera.clearColor = kBlue;
    auto& disabledCamera = runtime.CreateObject("Disabled camera").AddComponent<Camera>();
    disabledCamera.clearColor = kRed;
    disabledCamera.depth = 10;
    disabledCamera.SetEnabled(false);

    auto& circle = runtime.CreateObject("Ball").AddComponent<ShapeRenderer>();
    circle.kind = ShapeKind::Circle;
    circle.radius = 1.0f;
    circle.color = kGreen;
    circle.gameObject().transform().SetPosition({-2.0f, 0.0f, 0.0f});

    // Made first, drawn last: sorting order decides.
    Canvas& top = MakeCanvas(runtime, "Top", 3);
    AddImage(runtime, top.gameObject(), "Green", {.position = {150, 0}, .size = {200, 100}}, kGreen);

    Canvas& menu = MakeCanvas(runtime, "Menu", 0);
    GameObject& root = menu.gameObject();
    AddImage(runtime, root, "Red", {.size = {200, 100}}, kRed);
    GameObject& faded = UiObject(runtime, "Faded", &root, {.position = {0, 400}, .size = {200, 100}});
    faded.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    AddImage(runtime, faded, "White", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, kWhite);
    AddImage(runtime, root, "Bar", {.position = {0, -400}, .size = {200, 100}}, kYellow).SetFillAmount(0.5f);
    auto& title = UiObject(runtime, "Title", &root, {.position = {0, 700}, .size = {800, 150}}).AddComponent<Text>();
    title.SetText("VELMORA");
    title.SetFontSize(100);
    title.color = kWhite;

    AddImage(runtime, root, "Hidden", {.position = {0, -700}, .size = {200, 100}}, kRed).gameObject().SetActive(false);
    Canvas& off = MakeCanvas(runtime, "Off", 9);
    AddImage(runtime, off.gameObject(), "Covers all", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, kRed);
    off.SetEnabled(false);
  }

  Runtime runtime;
  std::unique_ptr<Renderer> renderer;
};

TEST_F(KnownFrame, DrawsCamerasThenCanvasesInOrderAtTheirRects) {
  renderer->Render(runtime);
  struct Probe {
    const char* where;
    int x, y;
    Color expected;
  };
  const std::vector<Probe> probes{
      {"background", 10, 10, kBlue},
      {"red image centre", 250, 480, kRed},
      {"just left of the red image", 217, 480, kBlue},
      {"just above the red image", 250, 452, kBlue},
      {"red image inner corner", 221, 456, kRed},
      {"green over red (higher canvas)", 310, 480, kGreen},
      {"green beyond the red", 380, 480, kGreen},
      {"white at half alpha over blue", 270, 280, {0.5f, 0.5f, 1.0f, 1.0f}},
      {"filled half of the bar", 240, 680, kYellow},
      {"unfilled half of the bar", 300, 680, kBlue},
      {"inactive image not drawn", 270, 830, kBlue},
      {"world circle (camera at the origin, 96 px per unit)", 78, 480, kGreen},
      {"outside the circle", 78, 600, kBlue},
  };
  for (const auto& p : probes) EXPECT_TRUE(Close(renderer->ReadPixel(p.x, p.y), p.expected)) << p.where;

  // The title leaves light pixels inside its rectangle (x 70..470, y 92..167) and none below it.
  int light = 0;
  for (int y = 92; y < 168; ++y)
    for (int x = 70; x < 470; ++x) light += renderer->ReadPixel(x, y).r > 0.5f ? 1 : 0;
  EXPECT_GT(light, 500);
  int stray = 0;
  for (int x = 70; x < 470; ++x) stray += renderer->ReadPixel(x, 200).r > 0.1f ? 1 : 0;
  EXPECT_EQ(stray, 0);
  EXPECT_THROW(renderer->ReadPixel(540, 0), RenderError);
}

TEST_F(KnownFrame, FollowsChangesOnTheNextFrameAndSnapshotsWhatWasDrawn) {
  renderer->Render(runtime);
  runtime.Find("Menu")->SetActive(false);
  renderer->Render(runtime);
  EXPECT_TRUE(Close(renderer->ReadPixel(250, 480), kBlue));
  EXPECT_TRUE(Close(renderer->ReadPixel(310, 480), kGreen));

  auto path = std::filesystem::temp_directory_path() / "velmora-renderer-snapshot.png";
  renderer->SnapshotPNG(path);
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  EXPECT_EQ(loaded->w, 540);
  EXPECT_EQ(loaded->h, 960);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  ASSERT_NE(argb, nullptr);
  auto pixel = [&](int x, int y) {
    uint32_t value = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch)[x];
    uint8_t r = 0, g = 0, b = 0;
    SDL_GetRGB(value, argb->format, &r, &g, &b);
    return Color{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
  };
  EXPECT_TRUE(Close(pixel(310, 480), kGreen));
  EXPECT_TRUE(Close(pixel(10, 10), kBlue));
  SDL_FreeSurface(argb);
  SDL_FreeSurface(loaded);
  std::filesystem::remove(path);
  EXPECT_THROW(renderer->SnapshotPNG("/proc/no-such-folder/shot.png"), RenderError);
}

TEST(RendererSetup, NoCameraClearsToBlackAndABadSurfaceSizeIsRefused) {
  Runtime runtime;
  auto renderer = Renderer::CreateSoftware(64, 64);
  renderer->Render(runtime);
  EXPECT_TRUE(Close(renderer->ReadPixel(32, 32), {0, 0, 0, 1}));
  EXPECT_EQ(runtime.application().screen().Width(), 64);  // the interface lays out against the surface
  EXPECT_THROW(Renderer::CreateSoftware(0, 10), RenderError);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);  // drawing headless never starts the video system
}

// A frame never shows through to the next one: with a camera that does not clear (a fade drawn
// over it), every frame starts from black, so the same scene gives the same pixels however many
// frames were drawn before.
TEST(RendererSetup, EveryFrameStartsFromAClearedSurface) {
  Runtime runtime;
  runtime.CreateObject("Camera").AddComponent<Camera>().clearSolid = false;
  Canvas& canvas = MakeCanvas(runtime, "Fade", 0);
  AddImage(runtime, canvas.gameObject(), "Veil", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}},
           {1, 1, 1, 0.5f});
  auto renderer = Renderer::CreateSoftware(64, 64);
  for (int frame = 1; frame <= 3; ++frame) {
    renderer->Render(runtime);
    EXPECT_TRUE(Close(renderer->ReadPixel(32, 32), {0.5f, 0.5f, 0.5f, 1})) << "frame " << frame;
  }
}

TEST(RendererSetup, AFrameThatNoCameraClearsStartsBlackNotWithTheLastFrame) {
  // An interface fitted into a safe area leaves the screen's edges to whatever is below it.
  Runtime runtime;
  auto renderer = Renderer::CreateSoftware(108, 192);
  auto& camera = runtime.CreateObject("Camera").AddComponent<Camera>();
  camera.clearSolid = false;
  Canvas& canvas = MakeCanvas(runtime, "Menu", 0);
  GameObject& panel = UiObject(runtime, "Panel", &canvas.gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  panel.AddComponent<Image>().color = kRed;
  renderer->Render(runtime);
  EXPECT_TRUE(Close(renderer->ReadPixel(54, 5), kRed));

  panel.GetComponent<RectTransform>()->anchorMax = {1, 0.5f};  // the top half is left uncovered
  renderer->Render(runtime);
  const Color top = renderer->ReadPixel(54, 5);
  EXPECT_TRUE(Close(top, {0, 0, 0, 1}));
  EXPECT_FLOAT_EQ(top.a, 1.0f);
  EXPECT_TRUE(Close(renderer->ReadPixel(54, 150), kRed));

  camera.clearSolid = true;  // a camera that clears decides the colour
  camera.clearColor = kBlue;
  renderer->Render(runtime);
  EXPECT_TRUE(Close(renderer->ReadPixel(54, 5), kBlue));
}

TEST(UiComponentRegistration, SceneFilesCreateTheComponentsWithTheirFields) {
  ComponentRegistry registry;
  RegisterUiComponents(registry);
  Runtime runtime;
  GameObject& object = runtime.CreateObject("Panel");
  auto& image = static_cast<Image&>(registry.Create("Image", object, {{"color", {0, 1, 0}}, {"fillAmount", 0.25}}));
  EXPECT_EQ(image.color, kGreen);
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.25f);
  auto& camera =
      static_cast<Camera&>(registry.Create("Camera", object, {{"enabled", false}, {"clearColor", "#00FF00"}}));
  EXPECT_FALSE(camera.Enabled());
  EXPECT_EQ(camera.clearColor, kGreen);
  EXPECT_THROW(registry.Create("Image", object, {{"colour", {0, 1, 0}}}), ComponentRegistryError);
  for (const char* name : {"Canvas", "RectTransform", "CanvasGroup", "Text", "Button", "ScrollRect", "ShapeRenderer"})
    EXPECT_TRUE(registry.Contains(name)) << name;
}

}  // namespace
}  // namespace engine
