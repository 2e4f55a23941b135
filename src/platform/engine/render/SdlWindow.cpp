#include "platform/engine/render/SdlWindow.hpp"

#include "platform/engine/Runtime.hpp"
#include "platform/engine/media/MixerAudioBackend.hpp"
#include "platform/engine/render/Letterbox.hpp"
#include "platform/engine/ui/UiScreen.hpp"

#include <SDL.h>

#include <cstdlib>

namespace engine {
namespace {

constexpr int kFrameWidth = static_cast<int>(UiScreen::kReferenceWidth);
constexpr int kFrameHeight = static_cast<int>(UiScreen::kReferenceHeight);

// A renderer for `window` that can draw into a frame texture: the accelerated one when it can,
// else SDL's software renderer. nullptr (SDL_GetError tells why) when neither works.
SDL_Renderer* CreateFrameRenderer(SDL_Window* window, SDL_Texture*& frame) {
  for (Uint32 flags : {static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC), static_cast<Uint32>(SDL_RENDERER_SOFTWARE)}) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) continue;
    frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kFrameWidth, kFrameHeight);
    if (frame) {
      SDL_SetTextureScaleMode(frame, SDL_ScaleModeLinear);
      return renderer;
    }
    SDL_DestroyRenderer(renderer);
  }
  return nullptr;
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

SdlWindow::SdlWindow(const std::string& title, int width, int height, bool fullscreen) : translator_(width, height) {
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
  renderer_ = CreateFrameRenderer(window_, frame_);
  if (!renderer_) {
    std::string error = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw WindowError("cannot draw into the window: " + error);
  }
  // The window may not have the size asked for (fullscreen, a window manager's rules).
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  translator_ = SdlEventTranslator(w, h);
  drawing_ = std::make_unique<engine::Renderer>(renderer_);
}

SdlWindow::~SdlWindow() {
  drawing_.reset();
  if (frame_) SDL_DestroyTexture(frame_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::Poll(std::vector<InputEvent>& events) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) translator_.Translate(e, events);
}

void SdlWindow::AttachAudio(Runtime& runtime) {
  if (audioTried_) return;
  audioTried_ = true;
  if (auto mixer = MixerAudioBackend::TryOpen(runtime.application().StreamingAssetsPath() / "sounds"))
    runtime.SetAudioBackend(std::move(mixer));
}

void SdlWindow::RunPhase(Runtime& runtime) {
  AttachAudio(runtime);
  if (translator_.Minimised()) return;  // nothing shows; the screen stays 0x0 until restored
  // The frame texture is the target only while drawing: SDL rescales the pointer events it
  // queues while a target or a logical size is set, and the translator maps them itself.
  SDL_SetRenderTarget(renderer_, frame_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  drawing_->Render(runtime);
  SDL_SetRenderTarget(renderer_, nullptr);

  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  Letterbox box = Letterbox::Fit({static_cast<float>(w), static_cast<float>(h)},
                                 {static_cast<float>(kFrameWidth), static_cast<float>(kFrameHeight)});
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_FRect shown{box.origin.x, box.origin.y, box.size.x, box.size.y};
  SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
  SDL_RenderCopyF(renderer_, frame_, nullptr, &shown);
  SDL_RenderPresent(renderer_);
}

}  // namespace engine
