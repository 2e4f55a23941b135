// A rect mask keeps the pointer from what it hides: nothing below it is hit outside its
// rectangle.

#include "platform/engine/ui/RectMask.hpp"

#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/UiComponents.hpp"
#include "platform/engine/ui/UiRaycaster.hpp"
#include "platform/engine/ui/UiTestSupport.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace engine {
namespace {

using testing::MakeCanvas;
using testing::UiObject;

// On a 1080x1920 screen: a menu canvas whose full-screen image lies under a popup canvas; the
// popup's 400x400 mask at the centre holds a 1000x200 button, wider than the mask.
struct MaskedButton {
  MaskedButton() {
    Canvas& menuCanvas = MakeCanvas(runtime, "Menu", 0);
    // Anchors at opposite corners with no extra size stretch the image over the whole canvas, so a
    // pointer that misses the popup still hits something known.
    menu = &UiObject(runtime, "Back", &menuCanvas.gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    menu->AddComponent<Image>();
    Canvas& popup = MakeCanvas(runtime, "Popup", 1);
    GameObject& area = UiObject(runtime, "Area", &popup.gameObject(), {.size = {400, 400}});
    mask = &area.AddComponent<RectMask>();
    // The button spans x from 40 to 1040 while the mask spans 340 to 740, which leaves parts of
    // the button sticking out on both sides.
    button = &UiObject(runtime, "Wide", &area, {.size = {1000, 200}});
    button->AddComponent<Image>();
    button->AddComponent<Button>();
  }

  // Has to be built before the constructor body runs, since everything there is created through
  // it. The pointers below refer to its objects and are good for as long as it lives.
  Runtime runtime;
  GameObject* menu;
  RectMask* mask;
  GameObject* button;
};

TEST(RectMask, NothingBelowItIsHitOutsideItsRectangle) {
  struct Case {
    const char* name;
    std::function<void(MaskedButton&)> arrange;
    glm::vec2 point;
    bool hitsButton;  // else the menu beneath is hit
  };
  const glm::vec2 insideBoth{540, 960};
  // x = 840 is beyond the mask's right edge at 740 but inside the button's at 1040, so the mask
  // alone decides the result.
  const glm::vec2 onTheButtonOutsideTheMask{540 + 300, 960};
  const std::vector<Case> cases{
      {"inside the mask", [](MaskedButton&) {}, insideBoth, true},
      {"outside the mask", [](MaskedButton&) {}, onTheButtonOutsideTheMask, false},
      {"a disabled mask hides nothing", [](MaskedButton& t) { t.mask->SetEnabled(false); }, onTheButtonOutsideTheMask,
       true},
      {"the mask follows its rectangle",
       [](MaskedButton& t) {
         // At 800 wide the mask reaches from 140 to 940 and now takes in the point at 840.
         t.mask->gameObject().GetComponent<RectTransform>()->sizeDelta = {800, 400};
       },
       onTheButtonOutsideTheMask, true},
      {"a mask in the button's own object",
       [](MaskedButton& t) {
         // The outer mask is switched off so that the one added to the button is the sole mask
         // left. It has the button's own rectangle and so hides none of it.
         t.mask->SetEnabled(false);
         t.button->GetComponent<RectTransform>()->sizeDelta = {1000, 200};
         t.button->AddComponent<RectMask>();
       },
       onTheButtonOutsideTheMask, true},
  };
  for (const Case& c : cases) {
    MaskedButton t;
    c.arrange(t);
    const UiHit hit = UiRaycaster::Raycast(t.runtime, c.point);
    if (c.hitsButton) {
      EXPECT_EQ(hit.object, t.button) << c.name;
      EXPECT_NE(hit.button, nullptr) << c.name;
    } else {
      // Being hidden is not the same as blocking: the pointer passes through the cut-off part and
      // reaches the canvas below. That image has no Button, so the hit reports none.
      EXPECT_EQ(hit.object, t.menu) << c.name;
      EXPECT_EQ(hit.button, nullptr) << c.name;
    }
  }
}

TEST(RectMask, SceneFilesCreateItEnabledOrNot) {
  ComponentRegistry registry;
  RegisterUiComponents(registry);
  Runtime runtime;
  auto& on = static_cast<RectMask&>(registry.Create("RectMask", runtime.CreateObject("A"), {}));
  auto& off = static_cast<RectMask&>(registry.Create("RectMask", runtime.CreateObject("B"), {{"enabled", false}}));
  EXPECT_TRUE(on.Enabled());
  EXPECT_FALSE(off.Enabled());
  // RectMask has no such field, and an unknown name is refused instead of being ignored.
  EXPECT_THROW(registry.Create("RectMask", runtime.CreateObject("C"), {{"padding", 4}}), ComponentRegistryError);
}

}  // namespace
}  // namespace engine
