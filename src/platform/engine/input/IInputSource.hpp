#pragma once
// Where the runtime's input comes from: the scripted source of headless runs, or the window's
// event queue. The runtime polls it once per frame, in the input phase.

#include "platform/engine/input/InputEvent.hpp"

#include <vector>

namespace engine {

class IInputSource {
 public:
  virtual ~IInputSource() = default;
  // Appends the events that arrived since the last poll, oldest first.
  virtual void Poll(std::vector<InputEvent>& events) = 0;
};

}  // namespace engine
