#include "platform/engine/render/SdlWindow.hpp"

#include "platform/engine/ui/UiScreen.hpp"

#include <SDL.h>

#include <cstdlib>

namespace engine {
namespace {

std::string KeyName(SDL_Keycode code) {
  const char* name = SDL_GetKeyName(code);
  if (code == SDLK_AC_BACK) return "Escape";  // the Android back key acts as Escape
  return name ? std::string(name) : std::string();
}

}  // namespace

bool SdlWindow::DisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x11 || !*x11) && (!wayland || !*wayland)) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return true;
}

SdlWindow::SdlWindow(const std::string& title, int width, int height, bool fullscreen) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw WindowError(std::string("cannot start the display: ") + SDL_GetError());
  window_ =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE | (fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u));
  if (!window_) {
    std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw WindowError("cannot open a window: " + error);
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    std::string error = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw WindowError("cannot draw into the window: " + error);
  }
  // Letterboxing and pointer scaling come with the logical size.
  SDL_RenderSetLogicalSize(renderer_, static_cast<int>(UiScreen::kReferenceWidth),
                           static_cast<int>(UiScreen::kReferenceHeight));
  drawing_ = std::make_unique<engine::Renderer>(renderer_);
}

SdlWindow::~SdlWindow() {
  drawing_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::Poll(std::vector<InputEvent>& events) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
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
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
          events.push_back(InputEvent::PointerDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
          events.push_back(InputEvent::PointerUp({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
        break;
      case SDL_MOUSEMOTION:
        events.push_back(InputEvent::PointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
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
            events.push_back(InputEvent::Pause(true));
            break;
          case SDL_WINDOWEVENT_RESTORED:
            events.push_back(InputEvent::Pause(false));
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
}

void SdlWindow::RunPhase(Runtime& runtime) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  drawing_->Render(runtime);
  SDL_RenderPresent(renderer_);
}

}  // namespace engine
