/*
 * Queues events in push order and hands the whole queue over at the next Poll, which appends to
 * the caller's list and leaves nothing behind to deliver twice.
 */
#include "platform/engine/input/ScriptedInputSource.hpp"

namespace engine {

void ScriptedInputSource::Push(InputEvent event) { pending_.push_back(std::move(event)); }

void ScriptedInputSource::KeyPress(const std::string& key) {
  KeyDown(key);
  KeyUp(key);
}

void ScriptedInputSource::Tap(glm::vec2 at) {
  PointerDown(at);
  PointerUp(at);
}

void ScriptedInputSource::Poll(std::vector<InputEvent>& events) {
  if (pending_.empty()) return;
  for (auto& event : pending_) events.push_back(std::move(event));
  pending_.clear();
}

}  // namespace engine
