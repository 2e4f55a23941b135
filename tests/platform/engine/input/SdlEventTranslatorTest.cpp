// The desktop window's input, without a window: SDL events made by hand go through the
// translator, and pointer positions through the letterbox of the portrait frame.

#include "platform/engine/input/SdlEventTranslator.hpp"

#include "platform/engine/render/Letterbox.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/UiTestSupport.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// The fixed portrait frame that window points are mapped into, in pixels, with y running
// downwards.
constexpr glm::vec2 kFrame{1080.0f, 1920.0f};

bool Near(glm::vec2 a, glm::vec2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }

// The frame takes the largest size that fits the window in its own shape, centred. In a 1000x1000
// window that is 562.5 wide from x 218.75, so x 220 is 1.25 in, and 1.25 * 1.92 = 2.4 frame
// pixels. At 1080x3840 the scale is 1 and the frame covers y 960 to 2880. The right edge, 781.25,
// already counts as bar, while the corner at 0,0 belongs to the frame.
TEST(LetterboxFit, MapsWindowPointsIntoTheFrameAndLeavesTheBarsOut) {
  struct Case {
    const char* name;
    glm::vec2 window;
    glm::vec2 point;
    std::optional<glm::vec2> inFrame;  // nullopt: on a bar
  };
  const std::vector<Case> cases{
      {"same shape, half size: centre", {540, 960}, {270, 480}, glm::vec2{540, 960}},
      {"same shape, half size: top-left corner", {540, 960}, {0, 0}, glm::vec2{0, 0}},
      {"wide window: centre", {1000, 1000}, {500, 500}, glm::vec2{540, 960}},
      {"wide window: just inside the left edge of the frame", {1000, 1000}, {220, 0}, glm::vec2{2.4f, 0}},
      {"wide window: quarter down, right of centre", {1000, 1000}, {656.25f, 250}, glm::vec2{840, 480}},
      {"wide window: left bar", {1000, 1000}, {100, 500}, std::nullopt},
      {"wide window: right bar", {1000, 1000}, {781.25f, 500}, std::nullopt},
      {"tall window: centre", {1080, 3840}, {540, 1920}, glm::vec2{540, 960}},
      {"tall window: top bar", {1080, 3840}, {540, 100}, std::nullopt},
      {"tall window: bottom bar", {1080, 3840}, {540, 2900}, std::nullopt},
      {"minimised window", {0, 0}, {0, 0}, std::nullopt},
  };
  for (const auto& c : cases) {
    Letterbox box = Letterbox::Fit(c.window, kFrame);
    EXPECT_EQ(box.Contains(c.point), c.inFrame.has_value()) << c.name;
    // Points on a bar are checked through Contains alone. This also keeps the empty 0x0 window,
    // which has no usable scale, out of ToFrame.
    if (c.inFrame) {
      EXPECT_TRUE(Near(box.ToFrame(c.point), *c.inFrame)) << c.name;
    }
  }
}

// SDL gives touch positions as fractions of the window, 0 to 1, not in window units. The default
// finger and touch ids stand for an ordinary touch device; tests pass others for a second finger
// or for touches made from the mouse.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 1, SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Mouse positions are whole window units. SDL_Event is a union and motion and button events lay
// out their fields differently, so the member filled in has to match the type.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode code, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  // SDL sets this on the key-down events it sends while a key is held.
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event Window(Uint8 event, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  // The new width and height for a size change; the other window events used here leave both at
  // zero.
  e.window.data1 = data1;
  e.window.data2 = data2;
  return e;
}

// One line per event, so a sequence compares at a glance.
std::string Describe(const InputEvent& event) {
  // Rounds to the nearest pixel, so tiny float differences, or a mouse limited to whole units,
  // don't break a comparison.
  auto at = [](glm::vec2 p) {
    return std::to_string(static_cast<int>(std::lround(p.x))) + "," +
           std::to_string(static_cast<int>(std::lround(p.y)));
  };
  switch (event.kind) {
    case InputEventKind::KeyDown:
      return "key down " + event.key;
    case InputEventKind::KeyUp:
      return "key up " + event.key;
    case InputEventKind::PointerDown:
      return "down " + at(event.position);
    case InputEventKind::PointerUp:
      return "up " + at(event.position);
    case InputEventKind::PointerMove:
      return "move " + at(event.position);
    case InputEventKind::Focus:
      return event.value ? "focus" : "unfocus";
    case InputEventKind::Pause:
      return event.value ? "pause" : "unpause";
    case InputEventKind::Quit:
      return "quit";
    case InputEventKind::ScreenSize:
      return "screen " + std::to_string(event.size.x) + "x" + std::to_string(event.size.y);
  }
  return "?";
}

// The translator remembers things from one event to the next, such as the press in progress and
// the window size, so calls that share a translator continue one another. An event may add no
// line, one or several.
std::vector<std::string> Translate(SdlEventTranslator& translator, const std::vector<SDL_Event>& events) {
  std::vector<InputEvent> out;
  for (const SDL_Event& e : events) translator.Translate(e, out);
  std::vector<std::string> lines;
  for (const InputEvent& event : out) lines.push_back(Describe(event));
  return lines;
}

TEST(SdlEventTranslator, TouchAndMouseDriveOnePointerInFramePixels) {
  // A 1000x1000 window: the frame is 562.5 wide from x 218.75, 1.92 frame pixels per window unit.
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<std::string> expected;
  };
  // Window x 0.65625 * 1000 = 656.25 gives (656.25 - 218.75) * 1.92 = 840; the mouse at 656 gives
  // 839.52, which rounds to the same. A release beyond the frame is neither dropped nor clamped: x
  // 100 becomes -118.75 * 1.92 = -228. In the resize case the scale becomes 2, and a mouse release
  // ends the press a finger began, since both drive the same pointer.
  const std::vector<Case> cases{
      {"a finger tap and a mouse click at the same window point land at the same frame point",
       {Finger(SDL_FINGERDOWN, 0.65625f, 0.25f), Finger(SDL_FINGERUP, 0.65625f, 0.25f),
        Mouse(SDL_MOUSEBUTTONDOWN, 656, 250), Mouse(SDL_MOUSEBUTTONUP, 656, 250)},
       {"down 840,480", "up 840,480", "down 840,480", "up 840,480"}},
      {"a finger drag moves the pointer and is released off the frame",
       {Finger(SDL_FINGERDOWN, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 0.6f, 0.5f), Finger(SDL_FINGERUP, 0.1f, 0.5f)},
       {"down 540,960", "move 732,960", "up -228,960"}},
      {"a press on a bar is dropped, with the rest of that touch",
       {Finger(SDL_FINGERDOWN, 0.1f, 0.5f), Finger(SDL_FINGERMOTION, 0.5f, 0.5f), Finger(SDL_FINGERUP, 0.5f, 0.5f),
        Mouse(SDL_MOUSEBUTTONDOWN, 900, 500)},
       {}},
      {"a second finger is ignored while the first is down",
       {Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1), Finger(SDL_FINGERDOWN, 0.4f, 0.4f, 2),
        Finger(SDL_FINGERMOTION, 0.4f, 0.3f, 2), Finger(SDL_FINGERUP, 0.4f, 0.3f, 2),
        Finger(SDL_FINGERUP, 0.5f, 0.5f, 1), Finger(SDL_FINGERDOWN, 0.4f, 0.4f, 2)},
       {"down 540,960", "up 540,960", "down 348,768"}},
      {"the mouse events SDL makes from touches, and touches made from the mouse, are not counted again",
       {Finger(SDL_FINGERDOWN, 0.5f, 0.5f), Mouse(SDL_MOUSEBUTTONDOWN, 500, 500, SDL_TOUCH_MOUSEID),
        Mouse(SDL_MOUSEMOTION, 510, 500, SDL_TOUCH_MOUSEID), Mouse(SDL_MOUSEBUTTONUP, 500, 500, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERUP, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 3, SDL_MOUSE_TOUCHID)},
       {"down 540,960", "up 540,960"}},
      {"a resize moves the letterbox",
       {Window(SDL_WINDOWEVENT_SIZE_CHANGED, 540, 960), Finger(SDL_FINGERDOWN, 0.5f, 0.25f),
        Mouse(SDL_MOUSEBUTTONUP, 270, 240)},
       {"down 540,480", "up 540,480"}},
  };
  for (const auto& c : cases) {
    // A fresh translator for each case, because some sequences end with a finger still down and
    // that press would swallow the next case's first touch.
    SdlEventTranslator translator(1000, 1000);
    EXPECT_EQ(Translate(translator, c.events), c.expected) << c.name;
  }
}

TEST(SdlEventTranslator, KeysAndWindowEventsBecomeTheGamesEvents) {
  SdlEventTranslator translator(540, 960);
  // The back key arrives as Escape, its repeat is dropped, and letter keys are named by their
  // capital.
  EXPECT_EQ(
      Translate(translator, {Key(SDL_KEYDOWN, SDLK_AC_BACK), Key(SDL_KEYDOWN, SDLK_AC_BACK, true),
                             Key(SDL_KEYUP, SDLK_AC_BACK), Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYUP, SDLK_a)}),
      (std::vector<std::string>{"key down Escape", "key up Escape", "key down Escape", "key up A"}));

  // Minimising gives two events, the pause and then an empty screen size. Restoring undoes them in
  // the same order, and the screen size reported is the frame's 1080x1920, not the window's
  // 540x960.
  EXPECT_EQ(Translate(translator, {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED)}),
            (std::vector<std::string>{"unfocus", "pause", "screen 0x0"}));
  EXPECT_TRUE(translator.Minimised());
  EXPECT_EQ(Translate(translator, {Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_FOCUS_GAINED)}),
            (std::vector<std::string>{"unpause", "screen 1080x1920", "focus"}));
  EXPECT_FALSE(translator.Minimised());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(Translate(translator, {quit}), (std::vector<std::string>{"quit"}));
}

// Hand-made SDL events, translated as the window would, feeding a runtime.
class WindowEvents final : public IInputSource {
 public:
  WindowEvents(int width, int height) : translator_(width, height) {}
  void Add(const SDL_Event& e) { pending_.push_back(e); }
  // Events wait here until the runtime polls, so all those added between two steps arrive in one
  // frame, in the order they were added. Clearing the list keeps them from being delivered twice,
  // while the translator lives on, so a press and its release may fall in different frames.
  void Poll(std::vector<InputEvent>& events) override {
    for (const SDL_Event& e : pending_) translator_.Translate(e, events);
    pending_.clear();
  }

 private:
  SdlEventTranslator translator_;
  std::deque<SDL_Event> pending_;
};

TEST(SdlEventTranslator, AFingerTapClicksTheButtonUnderItThroughTheLetterbox) {
  Runtime runtime;
  Canvas& canvas = testing::MakeCanvas(runtime, "Menu", 0);
  // 200x100 at frame x 740..940, y 910..1010.
  GameObject& object =
      testing::UiObject(runtime, "Play", &canvas.gameObject(), {.position = {300, 0}, .size = {200, 100}});
  object.AddComponent<Image>();
  int clicks = 0;
  rx::Subscription subscription = object.AddComponent<Button>().OnClick().Subscribe([&](rx::Unit) { ++clicks; });
  WindowEvents window(1000, 1000);
  runtime.SetInputSource(&window);

  // Window x 656.25 is frame x 840, the button's centre. Scaling the window's 0..1 straight
  // onto the frame's width, ignoring the bars, would put it at 709, off the button.
  window.Add(Finger(SDL_FINGERDOWN, 0.65625f, 0.5f));
  window.Add(Finger(SDL_FINGERUP, 0.65625f, 0.5f));
  runtime.Step();
  EXPECT_EQ(clicks, 1);
  window.Add(Finger(SDL_FINGERDOWN, 0.70f, 0.5f));  // frame x 923: still on it
  runtime.Step();
  // The press was on the button but the release is not, and a click needs both, so the count below
  // stays at 1.
  window.Add(Finger(SDL_FINGERUP, 0.76f, 0.5f));  // frame x 1038: released off it
  runtime.Step();
  EXPECT_EQ(clicks, 1);
  // The runtime was given a plain pointer to a local that is destroyed before it, so the pointer
  // is taken back first.
  runtime.SetInputSource(nullptr);
  subscription.Dispose();
}

TEST(SdlEventTranslator, MousePressesAndTheFirstFingerPressTheButtonOnTheDown) {
  Runtime runtime;
  Canvas& canvas = testing::MakeCanvas(runtime, "Game", 0);
  // A tap area over the frame's lower half (frame y 960..1920).
  GameObject& object = testing::UiObject(runtime, "Tap", &canvas.gameObject(),
                                         {.anchorMin = {0, 0}, .anchorMax = {1, 0.5f}, .size = {0, 0}});
  object.AddComponent<Image>();
  std::vector<glm::vec2> presses;
  rx::Subscription subscription = object.AddComponent<Button>().OnPointerDown().Subscribe(
      [&](const PointerEvent& e) { presses.push_back(e.position); });
  WindowEvents window(540, 960);
  runtime.SetInputSource(&window);

  // Two mouse clicks and a held press within one frame: three presses, before any release.
  window.Add(Mouse(SDL_MOUSEBUTTONDOWN, 270, 700));
  window.Add(Mouse(SDL_MOUSEBUTTONUP, 270, 700));
  window.Add(Mouse(SDL_MOUSEBUTTONDOWN, 100, 900));
  window.Add(Mouse(SDL_MOUSEBUTTONUP, 100, 900));
  window.Add(Mouse(SDL_MOUSEBUTTONDOWN, 400, 600));
  runtime.Step();
  // This window is half the frame's size, so positions simply double: 270,700 becomes 540,1400.
  // Each down counts as a press by itself, and the third is recorded while its button is still
  // held.
  EXPECT_EQ(presses, (std::vector<glm::vec2>{{540, 1400}, {200, 1800}, {800, 1200}}));
  window.Add(Mouse(SDL_MOUSEBUTTONUP, 400, 600));
  window.Add(Mouse(SDL_MOUSEBUTTONDOWN, 270, 200));  // the upper half: not on the area
  window.Add(Mouse(SDL_MOUSEBUTTONUP, 270, 200));
  runtime.Step();
  EXPECT_EQ(presses.size(), 3u);

  // A finger: the first one presses; a second one while it is down does not.
  window.Add(Finger(SDL_FINGERDOWN, 0.5f, 0.75f, 1));
  window.Add(Finger(SDL_FINGERDOWN, 0.25f, 0.75f, 2));
  runtime.Step();
  ASSERT_EQ(presses.size(), 4u);
  EXPECT_TRUE(Near(presses[3], {540, 1440}));
  // Once the first finger lifts, a new one can press. Finger 2 was ignored and has not been
  // lifted, yet it doesn't stand in the way of finger 3, whose 0.25 and 0.75 land at frame
  // 270,1440.
  window.Add(Finger(SDL_FINGERUP, 0.5f, 0.75f, 1));
  window.Add(Finger(SDL_FINGERDOWN, 0.25f, 0.75f, 3));
  runtime.Step();
  ASSERT_EQ(presses.size(), 5u);
  EXPECT_TRUE(Near(presses[4], {270, 1440}));
  runtime.SetInputSource(nullptr);
  subscription.Dispose();
}

}  // namespace
}  // namespace engine
