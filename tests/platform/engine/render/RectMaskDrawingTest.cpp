// A rect mask clips what is drawn below it, within any outer mask, and nothing else.

#include "platform/engine/render/Camera.hpp"
#include "platform/engine/render/Renderer.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectMask.hpp"
#include "platform/engine/ui/UiTestSupport.hpp"

#include "RenderTestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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

// On a 540x960 surface (half scale): a blue clear; on the menu canvas a mask 400x400 units at
// the centre (pixels 170..370 x 380..580) holding a red bar 1000x100 units (pixels 20..520 x
// 455..505) and an inner mask 400x400 units moved 300 units right (pixels 320..520 x 380..580)
// holding a white square 600x600 units; after the outer mask, a green sibling bar 1000x40 units
// (pixels 20..520 x 580..600); on a higher canvas, a green square 80 units at the left.
class MaskedFrame : public ::testing::Test {
 protected:
  MaskedFrame() : renderer(Renderer::CreateSoftware(540, 960)) {
    runtime.CreateObject("Camera").AddComponent<Camera>().clearColor = kBlue;
    Canvas& menu = MakeCanvas(runtime, "Menu", 0);
    GameObject& outer = UiObject(runtime, "Outer", &menu.gameObject(), {.size = {400, 400}});
    outerMask = &outer.AddComponent<RectMask>();
    Image(outer, "Bar", {.size = {1000, 100}}, kRed);
    GameObject& inner = UiObject(runtime, "Inner", &outer, {.position = {300, 0}, .size = {400, 400}});
    innerMask = &inner.AddComponent<RectMask>();
    Image(inner, "Square", {.size = {600, 600}}, kWhite);
    Image(menu.gameObject(), "After", {.position = {0, -220}, .size = {1000, 40}}, kGreen);
    Canvas& top = MakeCanvas(runtime, "Top", 1);
    Image(top.gameObject(), "Corner", {.position = {-440, 0}, .size = {80, 80}}, kGreen);
  }

  void Image(GameObject& parent, const char* name, const Layout& layout, Color color) {
    UiObject(runtime, name, &parent, layout).AddComponent<engine::Image>().color = color;
  }

  Runtime runtime;
  std::unique_ptr<Renderer> renderer;
  RectMask* outerMask = nullptr;
  RectMask* innerMask = nullptr;
};

struct Probe {
  const char* where;
  int x, y;
  Color expected;
};

void ExpectPixels(Renderer& renderer, const std::vector<Probe>& probes, const char* when) {
  for (const Probe& p : probes) EXPECT_TRUE(Close(renderer.ReadPixel(p.x, p.y), p.expected)) << when << ": " << p.where;
}

TEST_F(MaskedFrame, DrawsOnlyInsideTheMasksAndClipsNothingAfterThem) {
  renderer->Render(runtime);
  ExpectPixels(*renderer,
               {
                   {"bar inside the outer mask", 250, 480, kRed},
                   {"bar left of the outer mask", 100, 480, kBlue},
                   {"bar just inside the outer mask's left edge", 172, 480, kRed},
                   {"bar just outside the outer mask's left edge", 167, 480, kBlue},
                   {"square inside both masks", 350, 400, kWhite},
                   {"square inside the inner mask only", 450, 400, kBlue},
                   {"square inside the outer mask only", 300, 400, kBlue},
                   {"sibling after the masks is not clipped", 60, 590, kGreen},
                   {"a later canvas is not clipped", 50, 480, kGreen},
               },
               "both masks");

  innerMask->SetEnabled(false);
  renderer->Render(runtime);
  ExpectPixels(*renderer,
               {
                   {"square within the outer mask", 300, 400, kWhite},
                   {"square beyond the outer mask", 450, 400, kBlue},
               },
               "inner mask off");

  outerMask->SetEnabled(false);
  renderer->Render(runtime);
  ExpectPixels(*renderer,
               {
                   {"bar unclipped", 100, 480, kRed},
                   {"square unclipped", 450, 400, kWhite},
               },
               "no mask");
}

TEST_F(MaskedFrame, AMaskOffTheScreenHidesEverythingBelowIt) {
  runtime.Find("Menu/Outer")->GetComponent<RectTransform>()->anchoredPosition = {2000, 0};
  runtime.Find("Menu/Outer/Bar")->GetComponent<RectTransform>()->anchoredPosition = {-2000, 0};
  renderer->Render(runtime);
  ExpectPixels(*renderer,
               {
                   {"bar moved back on screen, mask off screen", 250, 480, kBlue},
                   {"sibling still drawn", 60, 590, kGreen},
               },
               "mask off screen");
}

}  // namespace
}  // namespace engine
