#pragma once
// ScriptedInputSource: the input of headless runs and tests. Events pushed between two frames
// are all delivered by the next frame's input phase, in the order they were pushed.

#include "platform/engine/input/IInputSource.hpp"

#include <string>
#include <vector>

namespace engine {

class ScriptedInputSource final : public IInputSource {
 public:
  void Push(InputEvent event);

  void KeyDown(std::string key) { Push(InputEvent::KeyDown(std::move(key))); }
  void KeyUp(std::string key) { Push(InputEvent::KeyUp(std::move(key))); }
  // Down and up of the same key in one frame.
  void KeyPress(const std::string& key);
  void PointerDown(glm::vec2 at) { Push(InputEvent::PointerDown(at)); }
  void PointerUp(glm::vec2 at) { Push(InputEvent::PointerUp(at)); }
  // Down and up at one point in one frame: a click there.
  void Tap(glm::vec2 at);

  std::size_t PendingCount() const { return pending_.size(); }

  void Poll(std::vector<InputEvent>& events) override;

 private:
  std::vector<InputEvent> pending_;
};

}  // namespace engine
