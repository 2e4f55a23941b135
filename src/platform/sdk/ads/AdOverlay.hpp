#pragma once
// AdOverlay: the full-screen picture of an ad on a desktop run — a canvas above every other
// one with a dark backdrop, a title, a line of detail and a close (or skip) button, built with
// the engine's interface components.
//
// - The backdrop covers the whole screen and catches the pointer, so nothing beneath the ad
//   can be clicked while it is up. A click on the backdrop is a click on the ad.
// - The close button calls `onClose`, the backdrop `onClick`; both are called from the frame
//   loop (the button's click), never from the constructor.
// - The objects live in the current scene: a scene change destroys them with the rest, and
//   IsShown() then reads false. The destructor removes objects still alive.

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/rx/Disposable.hpp"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Runtime;
}

namespace sdk {

struct AdOverlayTexts {
  std::string title;
  std::string detail;
  std::string closeLabel;
};

class AdOverlay {
 public:
  static constexpr int32_t kSortingOrder = 30000;
  static constexpr const char* kRootName = "AdOverlay";
  // Scene paths a script can click.
  static constexpr const char* kClosePath = "AdOverlay/Backdrop/CloseButton";
  static constexpr const char* kBackdropPath = "AdOverlay/Backdrop";

  AdOverlay(engine::Runtime& runtime, const AdOverlayTexts& texts, std::function<void()> onClose,
            std::function<void()> onClick);
  AdOverlay(const AdOverlay&) = delete;
  AdOverlay& operator=(const AdOverlay&) = delete;
  ~AdOverlay();

  bool IsShown() const { return root_.IsAlive(); }
  // The close button while shown; nullptr once the overlay is gone.
  engine::Button* CloseButton() const { return close_.Get(); }

 private:
  engine::Runtime& runtime_;
  engine::Handle<engine::GameObject> root_;
  engine::Handle<engine::Button> close_;
  rx::Subscription closeClicks_;
  rx::Subscription backdropClicks_;
};

}  // namespace sdk
