#pragma once
// The desktop window: an SDL2 window and renderer, and the input source that turns the
// window's events into the runtime's input (SdlEventTranslator: keys by name, mouse and touch
// as the pointer, focus and minimise as focus and pause, closing the window as quit).
//
// The window is resizable and keeps the game's portrait shape: each frame is drawn at the
// reference resolution (1080x1920) into a frame texture, which is then shown as large as it
// fits, centred, with black bars at the sides or top (Letterbox). Pointer positions are mapped
// back through the same letterbox, so they arrive in the frame's pixels. The application's
// screen is the frame (1080x1920) while the window shows, 0x0 while it is minimised; a
// minimised window draws nothing.
//
// Sound: on its first frame (or when AttachAudio is called earlier) the window tries to open
// the audio device through SDL_mixer and, when it opens, makes it the runtime's audio backend;
// without a device the silent backend stays. Headless runs and tests never create a window,
// so they never open a display or an audio device.

#include "platform/engine/FramePhase.hpp"
#include "platform/engine/input/IInputSource.hpp"
#include "platform/engine/input/InputEvent.hpp"
#include "platform/engine/input/SdlEventTranslator.hpp"
#include "platform/engine/render/Renderer.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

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
  // Render hook: draws the scene into the frame and shows it letterboxed.
  void RunPhase(Runtime& runtime) override;
  // Opens the audio device for `runtime` once (later calls do nothing); clips are read from
  // the assets folder's "sounds" folder.
  void AttachAudio(Runtime& runtime);
  engine::Renderer& renderer() { return *drawing_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frame_ = nullptr;
  std::unique_ptr<engine::Renderer> drawing_;
  SdlEventTranslator translator_;
  bool audioTried_ = false;
};

}  // namespace engine
