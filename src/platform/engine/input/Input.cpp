/*
 * Turns input events into key and pointer state and publishes each change as it is applied. A
 * frame runs BeginFrame, then Apply for each event, then EndFrame. Held keys and the pointer
 * position carry over between frames, while the down and up marks are cleared at the next
 * BeginFrame.
 */
#include "platform/engine/input/Input.hpp"

#include <algorithm>

namespace engine {

bool Input::Contains(const std::vector<std::string>& keys, std::string_view key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool Input::GetKey(std::string_view key) const { return Contains(held_, key); }
bool Input::GetKeyDown(std::string_view key) const { return Contains(wentDown_, key); }
bool Input::GetKeyUp(std::string_view key) const { return Contains(wentUp_, key); }

void Input::BeginFrame() {
  wentDown_.clear();
  wentUp_.clear();
  pointerDown_ = false;
  pointerUp_ = false;
}

void Input::Apply(const InputEvent& event) {
  switch (event.kind) {
    case InputEventKind::KeyDown: {
      if (event.key.empty() || GetKey(event.key)) return;
      // Inserting at the lower bound keeps the list sorted: "Escape" goes between "A" and "Space".
      held_.insert(std::lower_bound(held_.begin(), held_.end(), event.key), event.key);
      // A key can go down, up and down again within one frame; it is listed once but published
      // each time. The state changes before publishing, so observers already see the key as held.
      if (!GetKeyDown(event.key)) wentDown_.push_back(event.key);
      keyDown_.Publish(event.key);
      if (event.key == kBackKey) backKey_.Publish(rx::Unit{});
      return;
    }
    case InputEventKind::KeyUp: {
      auto it = std::find(held_.begin(), held_.end(), event.key);
      // An up for a key that is not held changes nothing and is not published.
      if (it == held_.end()) return;
      held_.erase(it);
      if (!GetKeyUp(event.key)) wentUp_.push_back(event.key);
      keyUp_.Publish(event.key);
      return;
    }
    case InputEventKind::PointerDown:
      pointerPosition_ = event.position;
      // A second down during a press only moves the pointer.
      if (pointerHeld_) return;
      pointerHeld_ = true;
      pointerDown_ = true;
      pointerDownStream_.Publish(PointerEvent{event.position});
      return;
    case InputEventKind::PointerUp: {
      pointerPosition_ = event.position;
      // The old state is saved before it is cleared. An up without a down is still marked and
      // published, but makes no click.
      const bool ended = pointerHeld_;
      pointerHeld_ = false;
      pointerUp_ = true;
      pointerUpStream_.Publish(PointerEvent{event.position});
      if (ended) pointerClick_.Publish(PointerEvent{event.position});
      return;
    }
    case InputEventKind::PointerMove:
      pointerPosition_ = event.position;
      return;
    case InputEventKind::Focus:
    case InputEventKind::Pause:
    case InputEventKind::Quit:
    case InputEventKind::ScreenSize:
      return;
  }
}

void Input::EndFrame() {
  if (held_.empty() || !keyHeld_.HasObservers()) return;
  // Observers cannot change the held keys (only the input phase does), so no copy is needed.
  for (const auto& key : held_) keyHeld_.Publish(key);
}

}  // namespace engine
