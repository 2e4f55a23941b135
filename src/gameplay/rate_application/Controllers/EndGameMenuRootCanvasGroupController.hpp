#pragma once
// Fades the end-game menu out behind a rate popup: while the layer shows one of the three rate
// popups, its opening fades the menu's root group to alpha 0 and its closing back to 1, each in
// 0.2 s of real time. Other popups leave the menu alone.

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "screen_flow/popups/Controllers/IPopupController.hpp"
#include "screen_flow/velmora_popups/Entities/PopupType.hpp"

namespace Velmora::Scripts::RateApplication {

class EndGameMenuRootCanvasGroupController : public Common::Injection::AbstractController {
 public:
  using Contracts = di::Interfaces<>;

  static constexpr double FADE_DURATION = 0.2;

  void Inject(di::Injector& in);

 protected:
  void InitializeController() override;

 private:
  void OnPopupState();

  engine::CanvasGroup* canvasGroup = nullptr;
  ::Popups::IPopupController<Popups::PopupType>* popupController = nullptr;
};

}  // namespace Velmora::Scripts::RateApplication
