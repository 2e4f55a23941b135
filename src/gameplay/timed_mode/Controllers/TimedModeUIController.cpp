/*
 * Keeps the timed-mode interface in step with two switches. The timed-mode switch is watched from
 * initialisation and sets what is visible, while the end-game mode name waits for the localisation
 * signal, whose handler opens a nested subscription to the hoover switch. That inner subscription
 * is held in hooverWatch and replaced at each new signal.
 */
#include "gameplay/timed_mode/Controllers/TimedModeUIController.hpp"

#include "core/localization/Contracts/ILocalizationManager.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/ui/Text.hpp"
#include "player_data/user_additional_preferences/Contracts/IUserAdditionalPreferencesController.hpp"

namespace Velmora::Scripts::TimedMode {

using PluginsAdditions::LocalizationAdditions::LocalizationInitializedInfo;
using UserAdditionalPreferences::HooverModeToggled;
using UserAdditionalPreferences::TimedModeToggled;

void TimedModeUIController::Inject(di::Injector& in) {
  in(gameTimedModeHeaderRoot, "Game/TimedMode/HeaderRoot");
  in(endGameTimedModeHeaderRoot, "EndGame/TimedMode/HeaderRoot");
  in(gameTimedModeTimerText, "Game/TimedMode/TimerText");
  in(endGameSpecialModeNameText, "EndGame/TimedMode/SpecialModeNameText");
  in(userAdditionalPreferences);
  in(localizationManager);
  in(localizationInitialized);
}

// Only the timer label's visibility is set here; TimerManagerScript injects the same label and
// writes its digits and colour.
void TimedModeUIController::ToggleLevelingMode(bool on) {
  gameTimedModeHeaderRoot->SetActive(on);
  endGameTimedModeHeaderRoot->SetActive(on);
  gameTimedModeTimerText->gameObject().SetActive(on);
}

void TimedModeUIController::InitializeController() {
  Disposable.Add(rx::Observable<TimedModeToggled>(userAdditionalPreferences->TimedMode())
                     .Subscribe([this](const TimedModeToggled& timed) { ToggleLevelingMode(timed.Toggled); }));
  Disposable.Add(
      rx::Observable<LocalizationInitializedInfo>(*localizationInitialized)
          .Subscribe([this](const LocalizationInitializedInfo&) {
            // One watch of the switch, whichever load of the texts came last.
            hooverWatch.Dispose();
            hooverWatch =
                rx::Observable<HooverModeToggled>(userAdditionalPreferences->HooverMode())
                    .Subscribe([this](const HooverModeToggled& hoover) {
                      // Looked up at each switch value rather than stored. Normal also has the
                      // hoover switch on, so the text holds the Expert name then too.
                      endGameSpecialModeNameText->SetText(
                          hoover.Toggled
                              ? localizationManager->Get("EndGame_TimedMode_SpecialModeText", "EXPERT TATA")
                              : localizationManager->Get("EndGame_HardCoreMode_SpecialModeText", "HARDCORE TATA"));
                    });
            // Registered here as well, so the latest watch is released along with the outer
            // subscriptions; hooverWatch is the handle for ending it sooner.
            Disposable.Add(hooverWatch);
          }));
}

}  // namespace Velmora::Scripts::TimedMode
