#include "platform/engine/ui/Button.hpp"

#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/ScriptedClick.hpp"
#include "platform/engine/ui/UiTestSupport.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace engine {
namespace {

using testing::Layout;
using testing::MakeCanvas;
using testing::UiObject;

// A menu canvas (order 0) with a 200x100 button at the screen centre, and a popup canvas
// (order 5, made first so scene order alone would put it below) whose 400x400 backdrop over
// the centre catches the pointer. The popup starts inactive.
struct MenuWithPopup {
  MenuWithPopup() {
    popupCanvas = &MakeCanvas(runtime, "Popup", 5);
    backdrop = &UiObject(runtime, "Backdrop", &popupCanvas->gameObject(), {.size = {400, 400}}).AddComponent<Image>();
    popupCanvas->gameObject().SetActive(false);

    menuCanvas = &MakeCanvas(runtime, "Menu", 0);
    GameObject& object = UiObject(runtime, "Play", &menuCanvas->gameObject(), {.size = {200, 100}});
    object.AddComponent<Image>();
    button = &object.AddComponent<Button>();
    subscription = button->OnClick().Subscribe([this](rx::Unit) { ++clicks; });
  }
  ~MenuWithPopup() { subscription.Dispose(); }
  MenuWithPopup(const MenuWithPopup&) = delete;
  MenuWithPopup& operator=(const MenuWithPopup&) = delete;

  void Press(glm::vec2 down, glm::vec2 up) {
    runtime.scriptedInput().PointerDown(down);
    runtime.Step();
    runtime.scriptedInput().PointerUp(up);
    runtime.Step();
  }

  Runtime runtime;
  Canvas* popupCanvas;
  Image* backdrop;
  Canvas* menuCanvas;
  Button* button;
  rx::Subscription subscription;
  int clicks = 0;
};

const glm::vec2 kCentre{540, 960};

TEST(ButtonHitTest, ClicksReachOnlyAnActiveInteractableButtonOnAnEnabledTopmostCanvas) {
  struct Case {
    const char* name;
    std::function<void(MenuWithPopup&)> arrange;
    glm::vec2 down;
    glm::vec2 up;
    int clicks;
  };
  const std::vector<Case> cases{
      {"plain click", [](MenuWithPopup&) {}, kCentre, kCentre, 1},
      {"down and up at different points inside", [](MenuWithPopup&) {}, {460, 930}, {620, 990}, 1},
      {"outside the button", [](MenuWithPopup&) {}, {100, 100}, {100, 100}, 0},
      {"down inside, up outside", [](MenuWithPopup&) {}, kCentre, {540, 1200}, 0},
      {"down outside, up inside", [](MenuWithPopup&) {}, {540, 1200}, kCentre, 0},
      {"inactive object", [](MenuWithPopup& t) { t.button->gameObject().SetActive(false); }, kCentre, kCentre, 0},
      {"button disabled", [](MenuWithPopup& t) { t.button->SetEnabled(false); }, kCentre, kCentre, 0},
      {"not interactable", [](MenuWithPopup& t) { t.button->interactable = false; }, kCentre, kCentre, 0},
      {"canvas disabled", [](MenuWithPopup& t) { t.menuCanvas->SetEnabled(false); }, kCentre, kCentre, 0},
      {"popup on a higher canvas blocks", [](MenuWithPopup& t) { t.popupCanvas->gameObject().SetActive(true); },
       kCentre, kCentre, 0},
      {"a disabled popup canvas does not block",
       [](MenuWithPopup& t) {
         t.popupCanvas->gameObject().SetActive(true);
         t.popupCanvas->SetEnabled(false);
       },
       kCentre, kCentre, 1},
      {"a backdrop that is not a raycast target does not block",
       [](MenuWithPopup& t) {
         t.popupCanvas->gameObject().SetActive(true);
         t.backdrop->raycastTarget = false;
       },
       kCentre, kCentre, 1},
      {"a higher canvas blocks only where it has something",
       [](MenuWithPopup& t) {
         t.popupCanvas->gameObject().SetActive(true);
         t.backdrop->gameObject().GetComponent<RectTransform>()->anchoredPosition = {0, 600};
       },
       kCentre, kCentre, 1},
      {"sorting order, not scene order, decides",
       [](MenuWithPopup& t) {
         t.popupCanvas->gameObject().SetActive(true);
         t.popupCanvas->sortingOrder = -1;
       },
       kCentre, kCentre, 1},
  };
  for (const auto& c : cases) {
    MenuWithPopup fresh;
    c.arrange(fresh);
    fresh.Press(c.down, c.up);
    EXPECT_EQ(fresh.clicks, c.clicks) << c.name;
  }
}

TEST(ButtonHitTest, AnImageAboveTheButtonOnItsCanvasBlocksItAndAChildGraphicClicksIt) {
  MenuWithPopup t;
  // A label-like child image inside the button: the hit is the child, the click is the button's.
  UiObject(t.runtime, "Label", &t.button->gameObject(), {.size = {50, 50}}).AddComponent<Image>();
  t.Press(kCentre, kCentre);
  EXPECT_EQ(t.clicks, 1);
  // A sibling drawn after the button covers it.
  UiObject(t.runtime, "Cover", &t.menuCanvas->gameObject(), {.size = {300, 300}}).AddComponent<Image>();
  t.Press(kCentre, kCentre);
  EXPECT_EQ(t.clicks, 1);
}

TEST(ButtonHitTest, GoingInactiveBetweenDownAndUpCancelsThePress) {
  MenuWithPopup t;
  t.runtime.scriptedInput().PointerDown(kCentre);
  t.runtime.Step();
  t.button->gameObject().SetActive(false);
  t.button->gameObject().SetActive(true);
  t.runtime.scriptedInput().PointerUp(kCentre);
  t.runtime.Step();
  EXPECT_EQ(t.clicks, 0);
  t.Press(kCentre, kCentre);
  EXPECT_EQ(t.clicks, 1);
}

TEST(ButtonHitTest, HitTestingFollowsTheScreenSize) {
  MenuWithPopup t;
  t.runtime.application().screen().SetSize(540, 960);
  t.Press({270, 480}, {270, 480});
  EXPECT_EQ(t.clicks, 1);
  EXPECT_EQ(t.button->ScreenCentre(), glm::vec2(270, 480));
  t.Press(kCentre, kCentre);  // (540, 960) is now the bottom-right corner, off the t.button
  EXPECT_EQ(t.clicks, 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(ScriptedClick, TapsTheButtonAtItsCentreThroughTheSameHitTesting) {
  MenuWithPopup t;
  t.runtime.application().screen().SetSize(540, 960);
  EXPECT_TRUE(ClickButtonByIdentifier(t.runtime, "Menu/Play"));
  t.runtime.Step();
  EXPECT_EQ(t.clicks, 1);
  // A popup over it takes the scripted tap, as it would a player's.
  t.popupCanvas->gameObject().SetActive(true);
  EXPECT_TRUE(ClickButtonByIdentifier(t.runtime, "Menu/Play"));
  t.runtime.Step();
  EXPECT_EQ(t.clicks, 1);
  EXPECT_FALSE(ClickButtonByIdentifier(t.runtime, "Menu/Missing"));
  EXPECT_FALSE(ClickButtonByIdentifier(t.runtime, "Menu"));  // an object without a button
}

}  // namespace
}  // namespace engine
