#pragma once
// Draws the game's popups on the single popup layer. Once the texts are ready it follows the
// popup machine, and on each change reads the machine's current state (a follow-up popup may
// already be opening inside the publication of the one that closed):
// - the layer's camera and canvas are on exactly while a popup is not Closed;
// - when a popup starts Opening, its content is written — the choice popups' texts and icons
//   (the second-chance offer names the balls, and in the timed modes the seconds, it gives),
//   the notifications' texts (no video left reads as "no internet" while the device is
//   offline), the level-up ribbon and bonus, a tutorial page's texts, counter, timer, image and
//   clip — and then only the content root of the popup's family is left active; the backdrop
//   "Popup/Background" is active except behind the privacy page and the tutorial pages.
// The consent, privacy and rate popups are authored in the scene and get nothing here. A state
// whose type is not one of the game's popups throws PopupTypeNotRecognizedException while it
// opens (after the camera and canvas were switched on).

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/popups/Entities/PopupState.hpp"
#include "screen_flow/velmora_popups/Entities/PopupType.hpp"

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Canvas;
class GameObject;
class Image;
class Text;
class VideoPlayer;
}  // namespace engine
namespace Localization {
class ILocalizationManager;
class ILocalizationManagerReadyStream;
}  // namespace Localization
namespace Popups {
template <typename T>
class IPopupController;
}
namespace Velmora::Scripts::Game {
struct GameSpecificSettings;
struct ChoicePopupParameters;
struct NotificationPopupParameters;
}  // namespace Velmora::Scripts::Game
namespace Velmora::Scripts::LevelingMode {
class ProgressionController;
}
namespace Velmora::Scripts::UserAdditionalPreferences {
class IUserAdditionalPreferencesController;
}
namespace Velmora::Scripts::Gdpr {
struct WantToShowGdprPopup;
}
namespace Velmora::Scripts::Tutorial {
class TutorialPopupHelper;
}

namespace Velmora::Scripts::Popups {

class PopupTypeNotRecognizedException : public std::runtime_error {
 public:
  PopupTypeNotRecognizedException() : std::runtime_error("VelmoraPopupController - Popup Type Not Recognized !") {}
};

class VelmoraPopupController final : public Common::Injection::AbstractController {
 public:
  using State = ::Popups::PopupState<PopupType>;

  // The text that replaces "no video left" while the device is offline.
  static constexpr const char* kNoVideoLeftKey = "WarningPopup_BonusVideo_NoVideoLeft";
  static constexpr const char* kNoInternetKey = "WarningPopup_BonusVideo_NoInternet";
  static constexpr const char* kNoInternetFallback = "You must be connected to the Internet to proceed!";
  static constexpr const char* kLevelUpRibbonKey = "LevelUp_Ribbon_CurrentLevel";
  static constexpr const char* kLevelUpRibbonFallback = "Level {0}";
  static constexpr const char* kLevelUpDescriptionKey = "LevelUp_Bonus_Description";
  static constexpr const char* kLevelUpDescriptionFallback = "You got a new multiplier slot !";

  void Inject(di::Injector& in);

 protected:
  void InitializeController() override;

 private:
  enum class Family { Choice, Notification, LevelUp, Consent, PrivacyPolicy, Rate, Tutorial };
  static Family FamilyOf(PopupType type);

  void Render();
  void WriteContent(PopupType type);
  void WriteLevelUp();
  void WriteChoice(const Game::ChoicePopupParameters& parameters, const std::vector<std::string>& mainParameters);
  void WriteNotification(const Game::NotificationPopupParameters& parameters);
  void WriteTutorialPage(PopupType type);
  // The page's clip goes to the tutorial's video player, which plays it.
  void SetTutorialVideoClip(const std::string& clip);
  void SetRootFlags(Family family);

  static const std::vector<std::string> emptyParams;

  engine::Camera* popupCamera_ = nullptr;
  engine::Canvas* popupCanvas_ = nullptr;

  engine::GameObject* choicePopupRoot_ = nullptr;
  engine::Text* choiceTitleText_ = nullptr;
  engine::Text* choiceMainText_ = nullptr;
  engine::Text* choiceAcceptText_ = nullptr;
  engine::Image* choiceAcceptImage_ = nullptr;
  engine::Text* choiceRejectText_ = nullptr;
  engine::Image* choiceRejectImage_ = nullptr;

  engine::GameObject* notificationPopupRoot_ = nullptr;
  engine::Text* notificationTitleText_ = nullptr;
  engine::Text* notificationContinueText_ = nullptr;
  engine::Text* notificationMainText_ = nullptr;

  engine::GameObject* levelUpPopupRoot_ = nullptr;
  engine::Text* levelUpRibbonCurrentLevelText_ = nullptr;
  engine::Text* levelUpBonusDescriptionText_ = nullptr;
  engine::Image* levelUpBonusImage_ = nullptr;
  engine::Image* levelUpBonusImageBackground_ = nullptr;
  engine::Text* levelUpBonusText_ = nullptr;

  engine::GameObject* gdprPopupRoot_ = nullptr;
  engine::GameObject* privacyPolicyRoot_ = nullptr;
  engine::GameObject* popupBackground_ = nullptr;
  engine::GameObject* ratePopupRoot_ = nullptr;

  engine::GameObject* tutorialPopupRoot_ = nullptr;
  engine::Text* tutorialPopupMainText_ = nullptr;
  engine::Text* tutorialPopupNextButtonText_ = nullptr;
  engine::Text* tutorialPopupIndexOutOfText_ = nullptr;
  engine::GameObject* tutorialPopupTimerRoot_ = nullptr;
  engine::Image* tutorialPopupImage_ = nullptr;
  engine::VideoPlayer* tutorialPopupVideoPlayer_ = nullptr;

  Localization::ILocalizationManager* localizationManager_ = nullptr;
  Localization::ILocalizationManagerReadyStream* localizationManagerReadyStream_ = nullptr;
  ::Popups::IPopupController<PopupType>* popupController_ = nullptr;
  rx::IObservable<State>* popupStates_ = nullptr;
  const Game::GameSpecificSettings* gameSpecificSettings_ = nullptr;
  LevelingMode::ProgressionController* progressionController_ = nullptr;
  UserAdditionalPreferences::IUserAdditionalPreferencesController* userAdditionalPreferencesController_ = nullptr;
  // Held, not read: the consent popup is authored in the scene.
  rx::IObservable<Gdpr::WantToShowGdprPopup>* gdprPopupRequests_ = nullptr;
  Tutorial::TutorialPopupHelper* tutorialPopupHelper_ = nullptr;
};

}  // namespace Velmora::Scripts::Popups
