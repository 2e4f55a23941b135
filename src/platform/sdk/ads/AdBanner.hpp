#pragma once
// AdBanner: the picture of a banner ad on a desktop run — a strip across the bottom of the
// screen with the network's name, on a canvas of its own, built with the engine's interface
// components.
//
// - The canvas sits above the menus and the game's popups, below a full-screen ad
//   (AdOverlay::kSortingOrder), so an interstitial or a rewarded video still covers it.
// - Only the strip catches the pointer: the canvas's root holds no catcher, so a click anywhere
//   outside the strip reaches what lies beneath. A click on the strip calls `onClick` from the
//   frame loop (the strip's button), never from the constructor.
// - The objects live in the current scene: a scene change destroys them with the rest, and
//   IsShown() then reads false. The destructor removes objects still alive.

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/rx/Disposable.hpp"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Runtime;
}

namespace sdk {

class AdBanner {
 public:
  static constexpr int32_t kSortingOrder = 20000;
  static constexpr float kHeight = 50.0f;  // reference pixels
  static constexpr const char* kRootName = "AdBanner";
  // Scene path a script can click.
  static constexpr const char* kStripPath = "AdBanner/Strip";

  AdBanner(engine::Runtime& runtime, const std::string& network, std::function<void()> onClick);
  AdBanner(const AdBanner&) = delete;
  AdBanner& operator=(const AdBanner&) = delete;
  ~AdBanner();

  bool IsShown() const { return root_.IsAlive(); }
  // The strip while shown; nullptr once the banner is gone.
  engine::RectTransform* Strip() const { return strip_.Get(); }
  // The text on the strip.
  const std::string& Label() const { return label_; }

 private:
  engine::Runtime& runtime_;
  engine::Handle<engine::GameObject> root_;
  engine::Handle<engine::RectTransform> strip_;
  std::string label_;
  rx::Subscription clicks_;
};

}  // namespace sdk
