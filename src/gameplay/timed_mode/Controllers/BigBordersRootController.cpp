/*
 * Mirrors the hoover switch onto the active state of one scene object, through a subscription made
 * at initialisation.
 */
#include "gameplay/timed_mode/Controllers/BigBordersRootController.hpp"

#include "platform/engine/GameObject.hpp"
#include "player_data/user_additional_preferences/Contracts/IUserAdditionalPreferencesController.hpp"

namespace Velmora::Scripts::TimedMode {

using UserAdditionalPreferences::HooverModeToggled;

void BigBordersRootController::Inject(di::Injector& in) {
  in(BigBordersRoot, "Game/BigBordersRoot");
  in(userAdditionalPreferences);
}

void BigBordersRootController::InitializeController() {
  // Inject must have run first: the store is dereferenced here, and the root at each delivered
  // value.
  Disposable.Add(
      rx::Observable<HooverModeToggled>(userAdditionalPreferences->HooverMode())
          .Subscribe([this](const HooverModeToggled& hoover) { BigBordersRoot->SetActive(hoover.Toggled); }));
}

}  // namespace Velmora::Scripts::TimedMode
