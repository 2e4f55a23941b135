/*
 * Answers questions about tutorial pages from one constant table, and about the current mode from
 * two stored switches. Page lookups search the table by popup type, and those that need a page
 * throw when there is none. The mode-based methods first go through CurrentMode, then pick a page
 * or a completed flag. First and last pages are written out apart from the table, so a changed
 * sequence may need both edited.
 */
#include "gameplay/tutorials/Controllers/TutorialPopupHelper.hpp"

#include "core/text/EnumTraits.hpp"
#include "player_data/user_additional_preferences/Contracts/IUserAdditionalPreferencesController.hpp"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>

namespace Velmora::Scripts::Tutorial {
namespace {

using Popups::PopupType;
using Mode = TutorialPopupHelper::Mode;

// One tutorial page: its mode, its authored entry and the page after it (none on a last page).
struct Page {
  PopupType type;
  Mode mode;
  // A pointer to member, so the table can be constexpr and is joined to the injected settings at
  // lookup.
  Game::TutorialPopupParameters Game::TutorialPopups::*parameters;
  std::optional<PopupType> followUp;
};

// The size has to match the rows: more rows than 11 do not compile, while fewer leave zeroed
// entries that would match the popup type of value 0.
constexpr std::array<Page, 11> kPages{{
    {PopupType::TutorialNormal1, Mode::Normal, &Game::TutorialPopups::Normal_1, PopupType::TutorialNormal2},
    {PopupType::TutorialNormal2, Mode::Normal, &Game::TutorialPopups::Normal_2, PopupType::TutorialNormal3},
    {PopupType::TutorialNormal3, Mode::Normal, &Game::TutorialPopups::Normal_3, PopupType::TutorialNormal4},
    {PopupType::TutorialNormal4, Mode::Normal, &Game::TutorialPopups::Normal_4, PopupType::TutorialNormal5},
    {PopupType::TutorialNormal5, Mode::Normal, &Game::TutorialPopups::Normal_5, PopupType::TutorialNormal6},
    {PopupType::TutorialNormal6, Mode::Normal, &Game::TutorialPopups::Normal_6, std::nullopt},
    {PopupType::TutorialExpert1, Mode::Expert, &Game::TutorialPopups::Expert_1, PopupType::TutorialExpert2},
    {PopupType::TutorialExpert2, Mode::Expert, &Game::TutorialPopups::Expert_2, std::nullopt},
    {PopupType::TutorialHardCore1, Mode::Hardcore, &Game::TutorialPopups::Hardcore_1, PopupType::TutorialHardCore2},
    {PopupType::TutorialHardCore2, Mode::Hardcore, &Game::TutorialPopups::Hardcore_2, PopupType::TutorialHardCore3},
    {PopupType::TutorialHardCore3, Mode::Hardcore, &Game::TutorialPopups::Hardcore_3, std::nullopt},
}};

// Null means the type is not a page; a found pointer stays valid for the whole run, as the table
// is static.
const Page* FindPage(PopupType type) {
  for (const Page& page : kPages)
    if (page.type == type) return &page;
  return nullptr;
}

const Page& PageOrThrow(PopupType type) {
  if (const Page* page = FindPage(type)) return *page;
  throw std::invalid_argument("Popup Type not recognized : " + Common::EnumName(type));
}

PopupType FirstPage(Mode mode) {
  switch (mode) {
    case Mode::Normal:
      return PopupType::TutorialNormal1;
    case Mode::Expert:
      return PopupType::TutorialExpert1;
    case Mode::Hardcore:
      return PopupType::TutorialHardCore1;
  }
  // Reached just for a value outside the enum; it keeps each path returning a page.
  return PopupType::TutorialNormal1;
}

// Must agree with the row of the mode that has no follow-up: saving the completion compares with
// this page, while HasFollowUp reads the table.
PopupType LastPage(Mode mode) {
  switch (mode) {
    case Mode::Normal:
      return PopupType::TutorialNormal6;
    case Mode::Expert:
      return PopupType::TutorialExpert2;
    case Mode::Hardcore:
      return PopupType::TutorialHardCore3;
  }
  return PopupType::TutorialNormal6;
}

}  // namespace

void TutorialPopupHelper::Inject(di::Injector& in) {
  in(gameSpecificSettings);
  in(userAdditionalPreferencesController);
}

bool TutorialPopupHelper::IsTutorialPopup(Popups::PopupType type) { return FindPage(type) != nullptr; }

Game::TutorialPopupParameters TutorialPopupHelper::PopupTypeToTutorialPopupParameters(Popups::PopupType type) const {
  // The type is checked before the settings, so a type that is not a page gives invalid_argument
  // even when the settings are null too.
  const Page& page = PageOrThrow(type);
  if (gameSpecificSettings == nullptr) throw std::logic_error("TutorialPopupHelper has no game settings");
  return gameSpecificSettings->TutorialPopups.*page.parameters;
}

bool TutorialPopupHelper::IsCompletedForCurrentMode() const {
  // The mode is read afresh on each call, so flipping a switch can change the answer though no
  // flag was written.
  switch (CurrentMode()) {
    case Mode::Normal:
      return Store().TutorialNormalCompleted().Value().Completed;
    case Mode::Expert:
      return Store().TutorialExpertCompleted().Value().Completed;
    case Mode::Hardcore:
      return Store().TutorialHardCoreCompleted().Value().Completed;
  }
  return false;
}

void TutorialPopupHelper::SetCompletedForCurrentMode() {
  // Sets one flag: completing Normal leaves those of Expert and Hardcore as they were.
  switch (CurrentMode()) {
    case Mode::Normal:
      Store().TutorialNormalCompleted().SetValue({true});
      return;
    case Mode::Expert:
      Store().TutorialExpertCompleted().SetValue({true});
      return;
    case Mode::Hardcore:
      Store().TutorialHardCoreCompleted().SetValue({true});
      return;
  }
}

Popups::PopupType TutorialPopupHelper::GetTutorialFirstPopupFromCurrentMode() const { return FirstPage(CurrentMode()); }

Popups::PopupType TutorialPopupHelper::GetLastPopup() const { return LastPage(CurrentMode()); }

Popups::PopupType TutorialPopupHelper::GetFollowUp(Popups::PopupType type) {
  const Page* page = FindPage(type);
  // TutorialExpert1 gives TutorialExpert2, while TutorialExpert2 throws, so a caller that may hold
  // a last page asks HasFollowUp first.
  if (page == nullptr || !page->followUp)
    throw std::invalid_argument("Popup Type has no follow up : " + Common::EnumName(type));
  return *page->followUp;
}

bool TutorialPopupHelper::HasFollowUp(Popups::PopupType type) { return PageOrThrow(type).followUp.has_value(); }

TutorialPopupHelper::Mode TutorialPopupHelper::CurrentMode() const {
  UserAdditionalPreferences::IUserAdditionalPreferencesController& store = Store();
  // The timed switch is tested first, so hoover on with timed off still means Normal.
  if (!store.TimedMode().Value().Toggled) return Mode::Normal;
  return store.HooverMode().Value().Toggled ? Mode::Expert : Mode::Hardcore;
}

// Const, yet it returns a mutable store: constness covers the held pointer, not the object behind
// it.
UserAdditionalPreferences::IUserAdditionalPreferencesController& TutorialPopupHelper::Store() const {
  if (userAdditionalPreferencesController == nullptr)
    throw std::logic_error("TutorialPopupHelper has no game-mode store");
  return *userAdditionalPreferencesController;
}

}  // namespace Velmora::Scripts::Tutorial
