#pragma once
// The desktop window: an SDL2 window and renderer, and the input source that turns the
// window's events into the runtime's input (keys by name, mouse as the pointer, focus and
// minimise as focus and pause, closing the window as quit).
//
// The window is resizable and keeps the game's portrait shape: it draws at the reference
// resolution (1080x1920) and SDL scales that into the window with bars at the sides or top
// (pointer positions arrive in the same reference pixels). Headless runs and tests never
// create one.

#include "platform/engine/FramePhase.hpp"
#include "platform/engine/input/IInputSource.hpp"
#include "platform/engine/input/InputEvent.hpp"
#include "platform/engine/render/Renderer.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SdlWindow final : public IInputSource, public IFramePhase {
 public:
  // Opens the window; throws WindowError when no display can be used.
  SdlWindow(const std::string& title, int width, int height, bool fullscreen = false);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Whether a display seems usable (a display variable is set and SDL's video starts).
  static bool DisplayAvailable();

  void Poll(std::vector<InputEvent>& events) override;
  // Render hook: draws the scene and presents the frame.
  void RunPhase(Runtime& runtime) override;
  engine::Renderer& renderer() { return *drawing_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<engine::Renderer> drawing_;
};

}  // namespace engine
