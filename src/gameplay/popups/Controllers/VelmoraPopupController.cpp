/*
 * Renders the popup layer from the state of the popup machine. A state change leads to Render,
 * which switches the layer on or off and, for a popup that is Opening, has the content written
 * from the settings, the progression or the tutorial helper. The popup types are grouped into
 * families, and a family shares one content root with its texts and images, so whatever the
 * previous popup left there has to be overwritten at each opening. The family also decides which
 * root is active at the end.
 */
#include "gameplay/popups/Controllers/VelmoraPopupController.hpp"

#include "platform/engine/media/VideoPlayer.hpp"

#include "core/localization/Contracts/ILocalizationManager.hpp"
#include "core/localization/Contracts/ILocalizationManagerReadyStream.hpp"
#include "core/web/Helpers/InternetReachableHelper.hpp"
#include "gameplay/gdpr/Signals/WantToShowGdprPopup.hpp"
#include "gameplay/leveling/Controllers/ProgressionController.hpp"
#include "gameplay/settings/GameSpecificSettings.hpp"
#include "gameplay/tutorials/Controllers/TutorialPopupHelper.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/rx/Rx.hpp"
#include "player_data/user_additional_preferences/Contracts/IUserAdditionalPreferencesController.hpp"
#include "screen_flow/popups/Controllers/IPopupController.hpp"

#include <algorithm>
#include <cstddef>

namespace Velmora::Scripts::Popups {

using ::Popups::PopupTransitionState;

// Passed to the lookups whose texts take no values, so that they share one empty list.
const std::vector<std::string> VelmoraPopupController::emptyParams;

// Only fills the pointers; nothing is read or subscribed here. The members start as null and
// Render uses them unchecked, so injection has to come before InitializeController.
void VelmoraPopupController::Inject(di::Injector& in) {
  in(popupCamera_, "Popup/Camera");
  in(popupCanvas_, "Popup/Canvas");

  in(choicePopupRoot_, "Popup/Choice/Root");
  in(choiceTitleText_, "Popup/Choice/TitleText");
  in(choiceMainText_, "Popup/Choice/MainText");
  in(choiceAcceptText_, "Popup/Choice/AcceptText");
  in(choiceAcceptImage_, "Popup/Choice/AcceptImage");
  in(choiceRejectText_, "Popup/Choice/RejectText");
  in(choiceRejectImage_, "Popup/Choice/RejectImage");

  in(notificationPopupRoot_, "Popup/Notification/Root");
  in(notificationTitleText_, "Popup/Notification/TitleText");
  in(notificationContinueText_, "Popup/Notification/ContinueText");
  in(notificationMainText_, "Popup/Notification/MainText");

  in(levelUpPopupRoot_, "Popup/LevelUp/Root");
  in(levelUpRibbonCurrentLevelText_, "Popup/LevelUp/CurrentLevelText");
  in(levelUpBonusDescriptionText_, "Popup/LevelUp/BonusDescriptionText");
  in(levelUpBonusImage_, "Popup/LevelUp/BonusImage");
  in(levelUpBonusImageBackground_, "Popup/LevelUp/BonusImageBackground");
  in(levelUpBonusText_, "Popup/LevelUp/BonusText");

  in(gdprPopupRoot_, "Popup/Gdpr/Root");
  in(privacyPolicyRoot_, "Popup/PrivacyPolicy/Root");
  in(popupBackground_, "Popup/Background");
  in(ratePopupRoot_, "RatePopup/Root");

  in(tutorialPopupRoot_, "TutorialPopup/Root");
  in(tutorialPopupMainText_, "TutorialPopup/MainText");
  in(tutorialPopupNextButtonText_, "TutorialPopup/NextButtonText");
  in(tutorialPopupIndexOutOfText_, "TutorialPopup/IndexOutOfText");
  in(tutorialPopupTimerRoot_, "TutorialPopup/TimerRoot");
  in(tutorialPopupImage_, "TutorialPopup/Image");
  in(tutorialPopupVideoPlayer_, "TutorialPopup/VideoPlayer");

  in(localizationManager_);
  in(localizationManagerReadyStream_);
  in(popupController_);
  // Serves only as the trigger for Render; the state that is drawn comes from popupController_.
  in(popupStates_);
  in(gameSpecificSettings_);
  in(progressionController_);
  in(userAdditionalPreferencesController_);
  in(gdprPopupRequests_);
  in(tutorialPopupHelper_);
}

void VelmoraPopupController::InitializeController() {
  // Nothing is drawn before the texts can be looked up.
  Disposable.Add(rx::Observable<rx::Unit>(*localizationManagerReadyStream_).Subscribe([this](rx::Unit) {
    Disposable.Add(rx::Observable<State>(*popupStates_).Subscribe([this](const State&) { Render(); }));
  }));
}

// Maps a popup type to the content root that shows it. Several types can share a family:
// ApplicationQuit and InGameRewardedSecondChance both give Choice and so reuse the same texts and
// icons. A new popup type needs a case here before it can open.
VelmoraPopupController::Family VelmoraPopupController::FamilyOf(PopupType type) {
  switch (type) {
    case PopupType::InGameRewardedSecondChance:
    case PopupType::ApplicationQuit:
      return Family::Choice;
    case PopupType::RewardedVideoUnavailable:
    case PopupType::SocialLoginError:
      return Family::Notification;
    case PopupType::LevelUp:
      return Family::LevelUp;
    case PopupType::GDPR:
      return Family::Consent;
    case PopupType::PrivacyPolicy:
      return Family::PrivacyPolicy;
    case PopupType::RateApplicationAfterEndGameRetry:
    case PopupType::RateApplicationAfterEndGameSplash:
    case PopupType::RateApplicationAfterEndGameNext:
      return Family::Rate;
    case PopupType::TutorialNormal1:
    case PopupType::TutorialNormal2:
    case PopupType::TutorialNormal3:
    case PopupType::TutorialNormal4:
    case PopupType::TutorialNormal5:
    case PopupType::TutorialNormal6:
    case PopupType::TutorialExpert1:
    case PopupType::TutorialExpert2:
    case PopupType::TutorialHardCore1:
    case PopupType::TutorialHardCore2:
    case PopupType::TutorialHardCore3:
      return Family::Tutorial;
  }
  // Reached by any value that no case above returns for. There is no default label, so the
  // compiler can still warn about an enumerator that was forgotten.
  throw PopupTypeNotRecognizedException();
}

// The notified value may already be stale (a follow-up opens inside the publication of the
// popup that closed), so the machine's current state is read instead.
void VelmoraPopupController::Render() {
  // Taken as one copy, so that the visibility and the content below are decided from the same
  // state even if the machine moves on meanwhile.
  const State state = popupController_->CurrentPopupState().Value();
  // Anything but Closed counts as shown, so the layer is already on while the popup is still
  // Opening.
  const bool shown = state.TransitionState != PopupTransitionState::Closed;
  popupCamera_->SetEnabled(shown);
  popupCanvas_->SetEnabled(shown);
  // The content is written at Opening only; later states of the same popup keep it. Nothing is
  // cleared at Closed: the last root stays active, hidden by the disabled camera and canvas.
  if (state.TransitionState == PopupTransitionState::Opening) WriteContent(state.CustomInfo);
}

// Writes everything the opening popup shows. The switch only picks the settings entry and its
// values, and the writers run after it, so choice and notification popups each go through a single
// writer. FamilyOf comes first, so an unknown type throws before any text has been changed.
void VelmoraPopupController::WriteContent(PopupType type) {
  const Family family = FamilyOf(type);
  const Game::GameSpecificSettings& settings = *gameSpecificSettings_;

  // Points into the settings; null means that the popup is not a choice popup. The notification
  // pointer below works the same way.
  const Game::ChoicePopupParameters* choice = nullptr;
  std::vector<std::string> choiceParameters;
  const Game::NotificationPopupParameters* notification = nullptr;
  switch (type) {
    case PopupType::InGameRewardedSecondChance:
      // The mode is read when the offer opens. The timed offer passes two values and the other
      // offer one.
      if (userAdditionalPreferencesController_->TimedMode().Value().Toggled) {
        choice = &settings.ChoicePopups.RewardedTimedModeSecondChancePopupParameters;
        // The order has to match the numbering of the placeholders in the texts: balls first, time
        // second. With settings of 3 balls and 10 seconds the list is "3", "10".
        choiceParameters = {std::to_string(settings.BallsIncrementPerRewardedVideo),
                            std::to_string(settings.TimeIncrementPerRewardedVideo)};
      } else {
        choice = &settings.ChoicePopups.RewardedLevelingModeSecondChancePopupParameters;
        choiceParameters = {std::to_string(settings.BallsIncrementPerRewardedVideo)};
      }
      break;
    case PopupType::ApplicationQuit:
      choice = &settings.ChoicePopups.ApplicationQuiPopupParameters;
      break;
    case PopupType::RewardedVideoUnavailable:
      notification = &settings.NotificationPopups.NoRewardedVideoAvailableParameters;
      break;
    case PopupType::SocialLoginError:
      notification = &settings.NotificationPopups.SocialLoginErrorAndroidParameters;
      break;
    case PopupType::LevelUp:
      WriteLevelUp();
      break;
    // Consent, privacy, rate and tutorial popups arrive here. They have no choice or notification
    // entry; the tutorial page is written further down.
    default:
      break;
  }

  if (notification) WriteNotification(*notification);
  if (choice) WriteChoice(*choice, choiceParameters);
  if (family == Family::Tutorial) WriteTutorialPage(type);
  // Comes last, so that a root is switched on with its new content already in place.
  SetRootFlags(family);
}

// Fills the level-up popup from the progression as it stands at the opening, so the new level and
// its multipliers have to be published before the popup is requested.
void VelmoraPopupController::WriteLevelUp() {
  const LevelingMode::UserLevelInformation level = progressionController_->UserCurrentLevelInformation.Value();
  // The index is 0-based and the player sees a 1-based level: index 0 reads "Level 1" with the
  // fallback text. Widening before the addition keeps the largest int32_t index from overflowing.
  const int64_t shownLevel = static_cast<int64_t>(level.Index) + 1;
  levelUpRibbonCurrentLevelText_->SetText(
      localizationManager_->Get(kLevelUpRibbonKey, kLevelUpRibbonFallback, {std::to_string(shownLevel)}));
  levelUpBonusDescriptionText_->SetText(
      localizationManager_->Get(kLevelUpDescriptionKey, kLevelUpDescriptionFallback, emptyParams));

  // The level's best multiplier; the colour lists cover 0 to the highest multiplier.
  int32_t best = 1;
  // The list can be null or empty, and best then stays 1, which shows "x1". A list of 1, 1, 2, 3
  // gives 3 and shows "x3".
  if (const auto& multipliers = progressionController_->LevelCurrentMultiplierList.Value();
      multipliers && !multipliers->empty())
    best = *std::max_element(multipliers->begin(), multipliers->end());
  const Game::MultiplierSettings& colours = gameSpecificSettings_->Multiplier;
  // Looks up a colour with the multiplier itself as the index, not the multiplier minus one. An
  // empty list gives a default-constructed colour.
  const auto colourOf = [best](const std::vector<engine::Color>& list) {
    if (list.empty()) return engine::Color{};
    // The clamp keeps the index inside the list: with 6 entries, a best of 5 takes entry 5, and a
    // best of 7 takes entry 5 as well. It is done in signed 64 bits so that a negative multiplier
    // becomes 0 rather than a huge unsigned index.
    return list[static_cast<std::size_t>(std::clamp<int64_t>(best, 0, static_cast<int64_t>(list.size()) - 1))];
  };
  levelUpBonusImage_->color = colourOf(colours.MultiplierTriangleBaseColor);
  levelUpBonusText_->color = colourOf(colours.MultiplierTextColor);
  levelUpBonusText_->SetText("x" + std::to_string(best));
  // Uses the text colours rather than the triangle colours, so the background always matches the
  // colour of the "x" text.
  levelUpBonusImageBackground_->color = colourOf(colours.MultiplierTextColor);
}

// Fills the one-button popup from its settings entry. The offline replacement depends on the
// entry's main text key, not on the popup type, so an entry with another key, or a changed key in
// the settings, keeps its own text offline.
void VelmoraPopupController::WriteNotification(const Game::NotificationPopupParameters& parameters) {
  notificationTitleText_->SetText(
      localizationManager_->Get(parameters.TitleTextKey, parameters.TitleTextFallback, emptyParams));
  // Kept in a variable because it may be replaced below. The connection is queried only when the
  // key is the "no video left" one, since the key is compared first.
  std::string mainText = localizationManager_->Get(parameters.MainTextKey, parameters.MainTextFallback, emptyParams);
  // Offline, no video can come at all: say so instead of "no video left".
  if (parameters.MainTextKey == kNoVideoLeftKey && !Common::Web::InternetReachableHelper::IsInternetConnected())
    mainText = localizationManager_->Get(kNoInternetKey, kNoInternetFallback);
  notificationMainText_->SetText(std::move(mainText));
  notificationContinueText_->SetText(
      localizationManager_->Get(parameters.ContinueTextKey, parameters.ContinueTextFallback, emptyParams));
}

// Fills the two-button popup. The values go to both the main text and the accept text, so the
// accept button can name the reward too, while the title and the reject text get none. For
// ApplicationQuit the list is empty.
void VelmoraPopupController::WriteChoice(const Game::ChoicePopupParameters& parameters,
                                         const std::vector<std::string>& mainParameters) {
  choiceTitleText_->SetText(
      localizationManager_->Get(parameters.TitleTextKey, parameters.TitleTextFallback, emptyParams));
  choiceMainText_->SetText(
      localizationManager_->Get(parameters.MainTextKey, parameters.MainTextFallback, mainParameters));
  choiceAcceptText_->SetText(
      localizationManager_->Get(parameters.AcceptTextKey, parameters.AcceptTextFallback, mainParameters));
  choiceRejectText_->SetText(
      localizationManager_->Get(parameters.RejectTextKey, parameters.RejectTextFallback, emptyParams));

  // Sprite, colour and scale are all set each time because the choice popups share these two
  // images; a value left out would remain from the popup shown before.
  choiceAcceptImage_->sprite = parameters.YesIcon;
  choiceAcceptImage_->color = parameters.YesIconColor;
  choiceAcceptImage_->transform().SetLocalScale(parameters.YesIconScale);
  choiceRejectImage_->sprite = parameters.NoIcon;
  choiceRejectImage_->color = parameters.NoIconColor;
  choiceRejectImage_->transform().SetLocalScale(parameters.NoIconScale);
}

// Fills the shared tutorial root for one page. The pages are separate popup types that reuse the
// same objects, so each optional part is set both ways, on or off, and not just switched on when
// needed.
void VelmoraPopupController::WriteTutorialPage(PopupType type) {
  const Game::TutorialPopupParameters page = tutorialPopupHelper_->PopupTypeToTutorialPopupParameters(type);
  tutorialPopupMainText_->SetText(localizationManager_->Get(page.MainTextKey, page.MainTextFallback));
  tutorialPopupNextButtonText_->SetText(localizationManager_->Get(page.ContinueTextKey, page.ContinueTextFallback));
  // The counter is authored as it is shown ("2" of "6"); it is not looked up.
  tutorialPopupIndexOutOfText_->SetText(page.IndexText + "/" + page.OutOfText);
  tutorialPopupTimerRoot_->SetActive(page.UseStopWatch);
  // The flag hides the whole image object. The sprite is assigned in either case, so a page
  // without an image also replaces the previous page's sprite.
  tutorialPopupImage_->gameObject().SetActive(page.UseImage);
  tutorialPopupImage_->sprite = page.Sprite;
  // Runs for every page, with no flag to check, so the player is always given the clip of the
  // current page.
  SetTutorialVideoClip(page.VideoClip);
}

void VelmoraPopupController::SetTutorialVideoClip(const std::string& clip) { tutorialPopupVideoPlayer_->SetClip(clip); }

// Compares each root with the one family, so switching one on also switches the others off and two
// contents cannot overlap. A new family needs its own line here, or its root keeps whatever state
// it had.
void VelmoraPopupController::SetRootFlags(Family family) {
  choicePopupRoot_->SetActive(family == Family::Choice);
  notificationPopupRoot_->SetActive(family == Family::Notification);
  levelUpPopupRoot_->SetActive(family == Family::LevelUp);
  gdprPopupRoot_->SetActive(family == Family::Consent);
  privacyPolicyRoot_->SetActive(family == Family::PrivacyPolicy);
  ratePopupRoot_->SetActive(family == Family::Rate);
  tutorialPopupRoot_->SetActive(family == Family::Tutorial);
  popupBackground_->SetActive(family != Family::PrivacyPolicy && family != Family::Tutorial);
}

}  // namespace Velmora::Scripts::Popups
