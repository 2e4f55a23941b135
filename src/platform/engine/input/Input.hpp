#pragma once
// Input: the state of keys and the pointer for this frame, and the streams that publish their
// changes. The runtime feeds it in the input phase of every frame; game code reads it any
// time afterwards in the frame.
//
// - Keys are named ("Escape", "Space", "A"). GetKeyDown/GetKeyUp are true for the frame in
//   which the key went down/up; GetKey while it is held. A repeated down of a held key is
//   ignored.
// - Streams, published in the input phase in the order the events arrived: OnKeyDown and
//   OnKeyUp per change, then OnKeyHeld once per held key (in name order) at the end of the
//   phase, including a key that went down this frame. OnBackKey follows the OnKeyDown of
//   "Escape", the game's back key.
// - Pointer: OnPointerDown, OnPointerUp with the screen position; OnPointerClick after an up
//   that ends a down (at the up position).
// - Each observer is called through the callback boundary.

#include "platform/engine/GuardedSubject.hpp"
#include "platform/engine/input/InputEvent.hpp"
#include "platform/rx/Unit.hpp"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PointerEvent {
  glm::vec2 position{0.0f};
};

class Input {
 public:
  static constexpr std::string_view kBackKey = "Escape";

  Input() = default;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  bool GetKey(std::string_view key) const;
  bool GetKeyDown(std::string_view key) const;
  bool GetKeyUp(std::string_view key) const;
  bool BackKeyDown() const { return GetKeyDown(kBackKey); }

  bool PointerHeld() const { return pointerHeld_; }
  bool PointerWentDown() const { return pointerDown_; }
  bool PointerWentUp() const { return pointerUp_; }
  glm::vec2 PointerPosition() const { return pointerPosition_; }

  rx::Observable<std::string> OnKeyDown() { return keyDown_.AsObservable(); }
  rx::Observable<std::string> OnKeyHeld() { return keyHeld_.AsObservable(); }
  rx::Observable<std::string> OnKeyUp() { return keyUp_.AsObservable(); }
  rx::Observable<rx::Unit> OnBackKey() { return backKey_.AsObservable(); }
  rx::Observable<PointerEvent> OnPointerDown() { return pointerDownStream_.AsObservable(); }
  rx::Observable<PointerEvent> OnPointerUp() { return pointerUpStream_.AsObservable(); }
  rx::Observable<PointerEvent> OnPointerClick() { return pointerClick_.AsObservable(); }

  // ---- driven by the runtime ----
  // Forgets this-frame changes (downs and ups) of the previous frame.
  void BeginFrame();
  // Applies one key or pointer event and publishes it; other kinds are ignored.
  void Apply(const InputEvent& event);
  // Publishes OnKeyHeld for every held key.
  void EndFrame();

 private:
  static bool Contains(const std::vector<std::string>& keys, std::string_view key);

  std::vector<std::string> held_;  // sorted by name
  std::vector<std::string> wentDown_;
  std::vector<std::string> wentUp_;
  bool pointerHeld_ = false;
  bool pointerDown_ = false;
  bool pointerUp_ = false;
  glm::vec2 pointerPosition_{0.0f};

  GuardedSubject<std::string> keyDown_{"OnKeyDown observer"};
  GuardedSubject<std::string> keyHeld_{"OnKeyHeld observer"};
  GuardedSubject<std::string> keyUp_{"OnKeyUp observer"};
  GuardedSubject<rx::Unit> backKey_{"OnBackKey observer"};
  GuardedSubject<PointerEvent> pointerDownStream_{"OnPointerDown observer"};
  GuardedSubject<PointerEvent> pointerUpStream_{"OnPointerUp observer"};
  GuardedSubject<PointerEvent> pointerClick_{"OnPointerClick observer"};
};

}  // namespace engine
