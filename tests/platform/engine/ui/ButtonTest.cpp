#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"

#include "platform/engine/input/Script.hpp"
#include "platform/engine/input/ScriptRunner.hpp"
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
    pressSubscription = button->OnPointerDown().Subscribe([this](const PointerEvent& e) {
      presses.push_back(e.position);
      pressFrames.push_back(runtime.time().FrameCount());
    });
  }
  ~MenuWithPopup() {
    subscription.Dispose();
    pressSubscription.Dispose();
  }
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
  rx::Subscription pressSubscription;
  int clicks = 0;
  std::vector<glm::vec2> presses;  // where each press was
  std::vector<int64_t> pressFrames;
};

const glm::vec2 kCentre{540, 960};

TEST(ButtonHitTest, ClicksAndPressesReachOnlyAnActiveInteractableButtonOnAnEnabledTopmostCanvas) {
  struct Case {
    const char* name;
    std::function<void(MenuWithPopup&)> arrange;
    glm::vec2 down;
    glm::vec2 up;
    int clicks;
    int presses = -1;  // -1: as many as clicks
  };
  const std::vector<Case> cases{
      {"plain click", [](MenuWithPopup&) {}, kCentre, kCentre, 1},
      {"down and up at different points inside", [](MenuWithPopup&) {}, {460, 930}, {620, 990}, 1},
      {"outside the button", [](MenuWithPopup&) {}, {100, 100}, {100, 100}, 0},
      {"down inside, up outside", [](MenuWithPopup&) {}, kCentre, {540, 1200}, 0, 1},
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
    EXPECT_EQ(static_cast<int>(fresh.presses.size()), c.presses < 0 ? c.clicks : c.presses) << c.name;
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

TEST(ButtonPress, FiresOnThePointerDownOncePerPressEvenWithinOneFrame) {
  MenuWithPopup t;
  t.Press(kCentre, kCentre);
  ASSERT_EQ(t.presses.size(), 1u);
  EXPECT_EQ(t.pressFrames[0], 1);  // the frame of the down, not of the up
  EXPECT_EQ(t.presses[0], kCentre);

  // Three taps and a held press pushed between two frames: four presses in that frame, in
  // order, with their positions; the taps click, the held one not yet.
  ScriptedInputSource& input = t.runtime.scriptedInput();
  input.Tap({460, 930});
  input.Tap(kCentre);
  input.Tap({620, 990});
  input.PointerDown({500, 950});
  t.runtime.Step();
  ASSERT_EQ(t.presses.size(), 5u);
  EXPECT_EQ(t.presses[1], glm::vec2(460, 930));
  EXPECT_EQ(t.presses[3], glm::vec2(620, 990));
  EXPECT_EQ(t.presses[4], glm::vec2(500, 950));
  for (std::size_t i = 1; i < t.presses.size(); ++i) EXPECT_EQ(t.pressFrames[i], t.pressFrames[1]) << i;
  EXPECT_EQ(t.clicks, 1 + 3);
}

TEST(ButtonPress, ScriptedTapsAndClicksPressThroughTheSameHitTesting) {
  MenuWithPopup t;
  ScriptRunner runner(t.runtime, ParseScript(R"([
    {"step": "tap", "x": 540, "y": 960}, {"step": "tap", "x": 500, "y": 940}, {"step": "tap", "x": 100, "y": 100},
    {"step": "wait", "frames": 1},
    {"step": "tap", "x": 540, "y": 960}, {"step": "click", "target": "Menu/Play"}])"));
  runner.SetClickHandler([&t](const std::string& target) { ClickButtonByIdentifier(t.runtime, target); });
  runner.BeforeFrame();
  t.runtime.Step();
  EXPECT_EQ(t.presses.size(), 2u);  // the third tap is beside the button
  // A popup over the button takes the next tap and the scripted click.
  t.popupCanvas->gameObject().SetActive(true);
  runner.BeforeFrame();
  t.runtime.Step();
  EXPECT_EQ(t.presses.size(), 2u);
  t.popupCanvas->gameObject().SetActive(false);
  EXPECT_TRUE(ClickButtonByIdentifier(t.runtime, "Menu/Play"));
  t.runtime.Step();
  EXPECT_EQ(t.presses.size(), 3u);
  EXPECT_EQ(t.clicks, 3);
}

TEST(ButtonPress, GoingInactiveInsideThePressObserverCancelsTheClick) {
  MenuWithPopup t;
  auto sub = t.button->OnPointerDown().Subscribe([&t](const PointerEvent&) {
    t.button->gameObject().SetActive(false);
    t.button->gameObject().SetActive(true);
  });
  t.Press(kCentre, kCentre);
  EXPECT_EQ(t.presses.size(), 1u);
  EXPECT_EQ(t.clicks, 0);
  sub.Dispose();
}

// What a script's waitFor step asks: a button is clickable only while a click at its centre
// would reach it.
TEST(ButtonHitTest, AButtonIsClickableOnlyWhenActiveInteractableAndOnTop) {
  MenuWithPopup t;
  EXPECT_TRUE(IsButtonClickableByIdentifier(t.runtime, "Menu/Play"));
  EXPECT_FALSE(IsButtonClickableByIdentifier(t.runtime, "Menu/Missing"));
  t.popupCanvas->gameObject().SetActive(true);
  EXPECT_FALSE(IsButtonClickableByIdentifier(t.runtime, "Menu/Play")) << "under the popup";
  t.popupCanvas->gameObject().SetActive(false);
  t.button->interactable = false;
  EXPECT_FALSE(IsButtonClickableByIdentifier(t.runtime, "Menu/Play"));
  t.button->interactable = true;
  auto& group = t.button->gameObject().AddComponent<CanvasGroup>();
  group.SetAlpha(0.5f);
  EXPECT_FALSE(IsButtonClickableByIdentifier(t.runtime, "Menu/Play")) << "still fading in";
  group.SetAlpha(1.0f);
  EXPECT_TRUE(IsButtonClickableByIdentifier(t.runtime, "Menu/Play"));
  t.button->gameObject().SetActive(false);
  EXPECT_FALSE(IsButtonClickableByIdentifier(t.runtime, "Menu/Play"));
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
