// PLACEHOLDER: replaced by the tutorials developer.
#include "gameplay/tutorials/Controllers/TutorialPopupHelper.hpp"

#include <stdexcept>

namespace Velmora::Scripts::Tutorial {

void TutorialPopupHelper::Inject(di::Injector&) {}
bool TutorialPopupHelper::IsTutorialPopup(Popups::PopupType) { return false; }
Game::TutorialPopupParameters TutorialPopupHelper::PopupTypeToTutorialPopupParameters(Popups::PopupType) const {
  throw std::logic_error("placeholder");
}
bool TutorialPopupHelper::IsCompletedForCurrentMode() const { return true; }
void TutorialPopupHelper::SetCompletedForCurrentMode() {}
Popups::PopupType TutorialPopupHelper::GetTutorialFirstPopupFromCurrentMode() const {
  return Popups::PopupType::TutorialNormal1;
}
Popups::PopupType TutorialPopupHelper::GetLastPopup() const { return Popups::PopupType::TutorialNormal6; }
Popups::PopupType TutorialPopupHelper::GetFollowUp(Popups::PopupType) { throw std::logic_error("placeholder"); }
bool TutorialPopupHelper::HasFollowUp(Popups::PopupType) { return false; }

}  // namespace Velmora::Scripts::Tutorial
