#pragma once
// Stores the player's consent from the two places that change it:
// - the consent popup, at the start of its hide animation: Accept stores Yes, Close or the back
//   key stores Close (so the start-up step goes on while the popup is still closing); any other
//   reason stores nothing and is logged, and the start-up step asks again;
// - the privacy page's toggle: No becomes Yes, Yes or Close becomes No. A press while nothing
//   was ever answered (None, or a stored number that is no answer) is logged and changes
//   nothing.
// The account store saves each change at once.

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/ui/Button.hpp"
#include "player_data/user/Contracts/IUserAccountAndPreferencesController.hpp"
#include "screen_flow/popups/Controllers/IPopupController.hpp"
#include "screen_flow/velmora_popups/Entities/PopupType.hpp"

namespace Velmora::Scripts::Gdpr {

class GdprValueController : public Common::Injection::AbstractController {
 public:
  using Contracts = di::Interfaces<>;

  void Inject(di::Injector& in);

 protected:
  void InitializeController() override;

 private:
  void OnPopupState();
  void OnToggleClicked();

  engine::Button* toggleGdprButton = nullptr;
  ::Popups::IPopupController<Popups::PopupType>* popupController = nullptr;
  ::User::IUserAccountAndPreferencesController* userAccountAndPreferencesController = nullptr;
};

}  // namespace Velmora::Scripts::Gdpr
