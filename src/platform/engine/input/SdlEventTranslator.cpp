/*
 * Switches on the type of each SDL event and appends zero or more game events to the caller's
 * list. Mouse and finger positions are brought into window units, presses are tested against the
 * letterbox, and the point is then mapped into the reference frame. Between calls it remembers the
 * window size with the letterbox fitted to it, the finger acting as the pointer, and whether the
 * window is minimised.
 */
#include "platform/engine/input/SdlEventTranslator.hpp"

#include "platform/engine/ui/UiScreen.hpp"

#include <SDL.h>

#include <string>

namespace engine {
namespace {

constexpr glm::vec2 kFrame{UiScreen::kReferenceWidth, UiScreen::kReferenceHeight};

std::string KeyName(SDL_Keycode code) {
  if (code == SDLK_AC_BACK) return "Escape";  // the Android back key acts as Escape
  const char* name = SDL_GetKeyName(code);
  return name ? std::string(name) : std::string();
}

}  // namespace

SdlEventTranslator::SdlEventTranslator(int windowWidth, int windowHeight) { Resize(windowWidth, windowHeight); }

void SdlEventTranslator::Resize(int width, int height) {
  // Negative sizes count as 0. The size is kept beside the letterbox because finger positions are
  // scaled by it; changing one without the other would misplace touches.
  window_ = {static_cast<float>(width > 0 ? width : 0), static_cast<float>(height > 0 ? height : 0)};
  letterbox_ = Letterbox::Fit(window_, kFrame);
}

void SdlEventTranslator::PointerDown(glm::vec2 windowPoint, std::vector<InputEvent>& events) {
  events.push_back(InputEvent::PointerDown(letterbox_.ToFrame(windowPoint)));
}

void SdlEventTranslator::Translate(const SDL_Event& e, std::vector<InputEvent>& events) {
  switch (e.type) {
    case SDL_QUIT:
      events.push_back(InputEvent::Quit());
      break;
    case SDL_KEYDOWN:
      if (!e.key.repeat) events.push_back(InputEvent::KeyDown(KeyName(e.key.keysym.sym)));
      break;
    case SDL_KEYUP:
      events.push_back(InputEvent::KeyUp(KeyName(e.key.keysym.sym)));
      break;
    case SDL_MOUSEBUTTONDOWN: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      glm::vec2 at{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      if (letterbox_.Contains(at)) PointerDown(at, events);
      break;
    }
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      // There is no Contains test here, so a release can reach the game without a press before it,
      // when that press fell on a bar.
      events.push_back(
          InputEvent::PointerUp(letterbox_.ToFrame({static_cast<float>(e.button.x), static_cast<float>(e.button.y)})));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      events.push_back(InputEvent::PointerMove(
          letterbox_.ToFrame({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)})));
      break;
    case SDL_FINGERDOWN: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || finger_) break;
      // Fingers arrive as fractions of the window: in a 540x960 window, (0.5, 0.25) becomes (270,
      // 240).
      glm::vec2 at = glm::vec2(e.tfinger.x, e.tfinger.y) * window_;
      if (!letterbox_.Contains(at)) break;
      // Claimed only after the bar test, so a finger that lands on a bar leaves the pointer free
      // for another one.
      finger_ = e.tfinger.fingerId;
      PointerDown(at, events);
      break;
    }
    case SDL_FINGERMOTION:
      // An empty finger_ compares unequal to every id, so motion is also dropped while no finger
      // is the pointer.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || finger_ != e.tfinger.fingerId) break;
      events.push_back(InputEvent::PointerMove(letterbox_.ToFrame(glm::vec2(e.tfinger.x, e.tfinger.y) * window_)));
      break;
    case SDL_FINGERUP:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || finger_ != e.tfinger.fingerId) break;
      // Frees the pointer for the next finger that goes down; one already resting on the screen
      // does not take over, since only a finger-down event claims it.
      finger_.reset();
      events.push_back(InputEvent::PointerUp(letterbox_.ToFrame(glm::vec2(e.tfinger.x, e.tfinger.y) * window_)));
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          events.push_back(InputEvent::Focus(true));
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          events.push_back(InputEvent::Focus(false));
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimised_ = true;
          events.push_back(InputEvent::Pause(true));
          events.push_back(InputEvent::ScreenSize(0, 0));
          break;
        case SDL_WINDOWEVENT_RESTORED:
          minimised_ = false;
          events.push_back(InputEvent::Pause(false));
          // Reports the fixed reference frame, not the window's real size, because pointer
          // positions are given in that frame too.
          events.push_back(InputEvent::ScreenSize(static_cast<int>(kFrame.x), static_cast<int>(kFrame.y)));
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // Adds no event: the frame the game sees stays the same, and only the mapping of later
          // positions changes.
          Resize(e.window.data1, e.window.data2);
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

}  // namespace engine
