#pragma once
// The stopwatch of a tutorial page ("TutorialPopup/TimerText"), which shows how the timed
// modes count down. While the popup shown is a tutorial page:
// - Opening or Closed: it starts again from the countdown's initial seconds (InitialMaxSeconds
//   of the timed mode) at the present real time, and shows them;
// - Opened, every frame: it shows the seconds left, the nearest whole number (halves to even)
//   of the initial seconds less the real seconds since it started, never below 0, writing the
//   text only when that number changes.
// Real time runs while the game's time scale is 0 under the page (and advances by the fixed
// frame step in headless runs, so a run is repeatable). The popup's renderer shows or hides the
// stopwatch per page. It reads the present popup state on every notification.

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "screen_flow/popups/Controllers/IPopupController.hpp"
#include "screen_flow/velmora_popups/Entities/PopupType.hpp"

#include <cstdint>

namespace engine {
class Text;
}
namespace Velmora::Scripts::Game {
struct GameSpecificSettings;
}

namespace Velmora::Scripts::Tutorial {

class TutorialPopupHelper;

class TutorialPopupTimerController final : public Common::Injection::AbstractController {
 public:
  void Inject(di::Injector& in);

 protected:
  void InitializeController() override;

 private:
  void OnPopupState();
  void OnFrame();
  void Restart();
  void Show(int32_t seconds);

  ::Popups::IPopupController<Popups::PopupType>* popupController = nullptr;
  TutorialPopupHelper* tutorialPopupHelper = nullptr;
  engine::Text* timerText = nullptr;
  const Game::GameSpecificSettings* gameSpecificSettings = nullptr;
  int32_t lastValue = -1;
  double startRealTime = 0.0;  // real seconds since start-up at which the page opened
};

}  // namespace Velmora::Scripts::Tutorial
