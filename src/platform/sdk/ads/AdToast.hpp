#pragma once
// AdToast: the picture of the ad service's toasts on a desktop run — a dark box near the bottom
// of the screen with one line per toast on screen, above everything else (a full-screen ad
// included), built with the engine's interface components.
//
// - Nothing of it catches the pointer: a click on the box reaches what lies beneath.
// - The owner says which lines are on screen (SetLines) and when they are gone (destroys it).
// - The objects live in the current scene: a scene change destroys them with the rest, and
//   IsShown() then reads false. The destructor removes objects still alive.

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace sdk {

class AdToast {
 public:
  static constexpr int32_t kSortingOrder = 30100;  // above AdOverlay::kSortingOrder
  static constexpr float kLineHeight = 44.0f;      // reference pixels
  static constexpr const char* kRootName = "AdToast";
  static constexpr const char* kTextPath = "AdToast/Box/Text";

  explicit AdToast(engine::Runtime& runtime);
  AdToast(const AdToast&) = delete;
  AdToast& operator=(const AdToast&) = delete;
  ~AdToast();

  bool IsShown() const { return root_.IsAlive(); }
  // The lines on screen, oldest first; the box grows to hold them.
  void SetLines(const std::vector<std::string>& lines);
  // The text drawn, its lines joined by newlines; empty once the toast is gone.
  std::string Shown() const;

 private:
  engine::Runtime& runtime_;
  engine::Handle<engine::GameObject> root_;
  engine::Handle<engine::RectTransform> box_;
  engine::Handle<engine::Text> text_;
};

}  // namespace sdk
