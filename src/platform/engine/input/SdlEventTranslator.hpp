#pragma once
// SdlEventTranslator: turns the desktop window's SDL events into the runtime's input events.
//
// - Keys by name ("Escape", "Space", "A"); a key's auto-repeat is dropped. The Android back key
//   is reported as "Escape", the game's back key.
// - The left mouse button and touch drive the same pointer: down, up and motion, mapped from
//   window coordinates (touch: the window's normalised 0..1 coordinates) through the letterbox
//   into the 1080x1920 frame the game draws. A press on a bar, outside the frame, is dropped;
//   motion and release are passed on wherever they happen, so a drag that leaves the frame
//   still ends. Only one finger is the pointer: others are ignored while it is down. The mouse
//   events SDL makes up from touches (and the touches it makes up from the mouse) are ignored,
//   so a tap is not counted twice.
// - Window focus -> focus; minimise -> pause and a 0x0 screen; restore -> unpause and the
//   frame's size as the screen; closing the window -> quit. A resize moves the letterbox.

#include "platform/engine/input/InputEvent.hpp"
#include "platform/engine/render/Letterbox.hpp"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <vector>

union SDL_Event;

namespace engine {

class SdlEventTranslator {
 public:
  // A window of `windowWidth` x `windowHeight` window units (as SDL reports mouse positions).
  SdlEventTranslator(int windowWidth, int windowHeight);

  // Appends what `event` means to the game (often nothing).
  void Translate(const SDL_Event& event, std::vector<InputEvent>& events);

  const Letterbox& letterbox() const { return letterbox_; }
  bool Minimised() const { return minimised_; }

 private:
  void Resize(int width, int height);
  void PointerDown(glm::vec2 windowPoint, std::vector<InputEvent>& events);

  glm::vec2 window_;
  Letterbox letterbox_;
  std::optional<int64_t> finger_;  // the finger that is the pointer, while it is down
  bool minimised_ = false;
};

}  // namespace engine
