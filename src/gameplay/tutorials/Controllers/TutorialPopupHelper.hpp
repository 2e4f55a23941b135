#pragma once
// The tutorial pages of each mode and the page logic the game's popups call: which popup types
// are pages, each page's authored parameters, the current mode's first and last page, a page's
// follow-up, and the current mode's completed flag. The current mode is read from the stored
// switches: Normal with the timed switch off, Expert with timed and hoover on, Hardcore with
// timed on and hoover off.

#include "gameplay/settings/GameSpecificSettings.hpp"
#include "platform/di/Injector.hpp"
#include "screen_flow/velmora_popups/Entities/PopupType.hpp"

#include <cstdint>

namespace Velmora::Scripts::UserAdditionalPreferences {
class IUserAdditionalPreferencesController;
}

namespace Velmora::Scripts::Tutorial {

class TutorialPopupHelper {
 public:
  // The game mode the two stored switches select; each has its own pages and completed flag.
  enum class Mode : int32_t { Normal, Expert, Hardcore };

  void Inject(di::Injector& in);
  // For tests and code that builds it without a container.
  TutorialPopupHelper() = default;
  TutorialPopupHelper(const Game::GameSpecificSettings* settings,
                      UserAdditionalPreferences::IUserAdditionalPreferencesController* store)
      : gameSpecificSettings(settings), userAdditionalPreferencesController(store) {}

  static bool IsTutorialPopup(Popups::PopupType type);
  // A copy of the page's authored entry; std::invalid_argument "Popup Type not recognized : X"
  // for a type that is not a page.
  Game::TutorialPopupParameters PopupTypeToTutorialPopupParameters(Popups::PopupType type) const;
  bool IsCompletedForCurrentMode() const;
  void SetCompletedForCurrentMode();
  Popups::PopupType GetTutorialFirstPopupFromCurrentMode() const;
  Popups::PopupType GetLastPopup() const;
  // The next page of the same sequence; std::invalid_argument "Popup Type has no follow up : X"
  // for a last page or a type that is not a page.
  static Popups::PopupType GetFollowUp(Popups::PopupType type);
  // False for the three last pages, true for the other eight; std::invalid_argument
  // "Popup Type not recognized : X" for a type that is not a page.
  static bool HasFollowUp(Popups::PopupType type);
  // The mode of the switches at this moment.
  Mode CurrentMode() const;

 private:
  // std::logic_error when it was made without one.
  UserAdditionalPreferences::IUserAdditionalPreferencesController& Store() const;

  const Game::GameSpecificSettings* gameSpecificSettings = nullptr;
  UserAdditionalPreferences::IUserAdditionalPreferencesController* userAdditionalPreferencesController = nullptr;
};

}  // namespace Velmora::Scripts::Tutorial
