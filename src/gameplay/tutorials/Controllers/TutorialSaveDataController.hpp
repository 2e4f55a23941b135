#pragma once
// Stores the current mode's tutorial as completed when a page of it closes with the close
// button, or when the mode's last page closes for any reason. A middle page closed with Next
// leads to its follow-up and stores nothing. It keys on each published Closed state (the popup
// that just closed), not on the present one, since the next page may already be opening.

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "screen_flow/popups/Controllers/IPopupController.hpp"
#include "screen_flow/velmora_popups/Entities/PopupType.hpp"

namespace Velmora::Scripts::Tutorial {

class TutorialPopupHelper;

class TutorialSaveDataController final : public Common::Injection::AbstractController {
 public:
  void Inject(di::Injector& in);

 protected:
  void InitializeController() override;

 private:
  void OnPopupState(const ::Popups::PopupState<Popups::PopupType>& state);

  ::Popups::IPopupController<Popups::PopupType>* popupController = nullptr;
  TutorialPopupHelper* tutorialPopupHelper = nullptr;
};

}  // namespace Velmora::Scripts::Tutorial
