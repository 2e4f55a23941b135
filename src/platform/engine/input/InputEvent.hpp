#pragma once
// What an input source reports for a frame: key and pointer changes, and the window-level
// events (focus, pause, quit, and the size of the area the game is drawn in, 0x0 while the
// window is minimised). Keys are named as the game names them: "Escape", "Space",
// "Return", "A", "1", "Left".

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

namespace engine {

enum class InputEventKind : int32_t {
  KeyDown = 0,
  KeyUp = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerMove = 4,
  Focus = 5,
  Pause = 6,
  Quit = 7,
  ScreenSize = 8,
};

struct InputEvent {
  InputEventKind kind = InputEventKind::KeyDown;
  std::string key;           // key events
  glm::vec2 position{0.0f};  // pointer events, screen pixels from the top-left corner
  bool value = false;        // focus: focused; pause: paused
  glm::ivec2 size{0};        // screen size: width and height in pixels

  static InputEvent KeyDown(std::string key) { return {InputEventKind::KeyDown, std::move(key), {}, false}; }
  static InputEvent KeyUp(std::string key) { return {InputEventKind::KeyUp, std::move(key), {}, false}; }
  static InputEvent PointerDown(glm::vec2 at) { return {InputEventKind::PointerDown, {}, at, false}; }
  static InputEvent PointerUp(glm::vec2 at) { return {InputEventKind::PointerUp, {}, at, false}; }
  static InputEvent PointerMove(glm::vec2 at) { return {InputEventKind::PointerMove, {}, at, false}; }
  static InputEvent Focus(bool focused) { return {InputEventKind::Focus, {}, {}, focused}; }
  static InputEvent Pause(bool paused) { return {InputEventKind::Pause, {}, {}, paused}; }
  static InputEvent Quit() { return {InputEventKind::Quit, {}, {}, false}; }
  static InputEvent ScreenSize(int width, int height) {
    return {InputEventKind::ScreenSize, {}, {}, false, {width, height}};
  }
};

}  // namespace engine
