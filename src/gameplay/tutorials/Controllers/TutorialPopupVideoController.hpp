#pragma once
// The video of a tutorial page ("TutorialPopup/VideoPlayer"), while the popup shown is a
// tutorial page:
// - Opening: the player shrinks to nothing at once and is active exactly when the page uses a
//   video;
// - Opened: once the active player reports its clip prepared, it grows back to the scale it was
//   authored with (read at initialisation) in 0.2 s;
// - Closing: it shrinks to nothing in 0.2 s; Closed: it is deactivated.
// Both scale tweens run on real time: the game's time scale is 0 under the page. It reads the
// present popup state on every notification, so a follow-up page opened while the previous
// page's Closed is still being published keeps its player.

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "screen_flow/popups/Controllers/IPopupController.hpp"
#include "screen_flow/velmora_popups/Entities/PopupType.hpp"

#include <glm/vec3.hpp>

namespace engine {
class VideoPlayer;
}

namespace Velmora::Scripts::Tutorial {

class TutorialPopupHelper;

class TutorialPopupVideoController final : public Common::Injection::AbstractController {
 public:
  static constexpr double kScaleSeconds = 0.2;

  void Inject(di::Injector& in);

 protected:
  void InitializeController() override;

 private:
  void OnPopupState();
  void OnFrame();

  ::Popups::IPopupController<Popups::PopupType>* popupController = nullptr;
  TutorialPopupHelper* tutorialPopupHelper = nullptr;
  engine::VideoPlayer* videoPlayer = nullptr;
  glm::vec3 initialScale{1.0f};
};

}  // namespace Velmora::Scripts::Tutorial
