/*
 * Chooses a localisation key from two preference switches whenever the end-game trigger fires, and
 * writes the text found for it to the retry button. The switches are read at that moment, so a
 * later change shows only after the next trigger.
 */
#include "gameplay/game/Controllers/EndGameRetryButtonTextController.hpp"

#include "core/localization/Contracts/ILocalizationManager.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/rx/Rx.hpp"
#include "player_data/user_additional_preferences/Contracts/IUserAdditionalPreferencesController.hpp"
#include "screen_flow/transitions/Services/IEndGameTriggerStream.hpp"

namespace Velmora::Scripts::Game {

void EndGameRetryButtonTextController::Inject(di::Injector& in) {
  in(retryButtonText_, kRetryButtonTextId);
  in(endGameTriggerStream_);
  in(gameModes_);
  in(localizationManager_);
}

void EndGameRetryButtonTextController::InitializeController() {
  Disposable.Add(rx::Observable<rx::Unit>(*endGameTriggerStream_).Subscribe([this](rx::Unit) {
    // The hoover switch counts only with the timed one on; hoover alone still gives kLevelingKey.
    const char* key = kLevelingKey;
    if (gameModes_->TimedMode().Value().Toggled)
      key = gameModes_->HooverMode().Value().Toggled ? kExpertKey : kHardcoreKey;
    retryButtonText_->SetText(localizationManager_->Get(key, kFallback));
  }));
}

}  // namespace Velmora::Scripts::Game
