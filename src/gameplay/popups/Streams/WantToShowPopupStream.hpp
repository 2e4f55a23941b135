#pragma once
// When a popup of the game opens: the show requests of the game's popup machine, from these
// sources, merged in this order (each guard is read when its source fires; the machine itself
// drops a request unless the popup layer is Closed):
//   1. the consent step asks for the consent popup                           -> GDPR
//   2. the options menu's privacy button                                      -> PrivacyPolicy
//   3. the shooter asks for a second chance                                   -> InGameRewardedSecondChance
//   4. the splash menu's quit button                                          -> ApplicationQuit
//   5. the back key on the fully shown splash menu with no popup              -> ApplicationQuit
//   6. the second-chance offer closed with AcceptError (no video ready)       -> RewardedVideoUnavailable
//   7. that notification closed, whatever the reason                          -> InGameRewardedSecondChance
//   8-10. the end-game menu's retry, next-level and home buttons while the rate prompt is due
//                                 -> RateApplicationAfterEndGameRetry / ...Next / ...Splash
//  11. the in-game menu fully shown while the current mode's tutorial is not completed, and the
//      in-game tutorial button                                                -> the mode's first page
//  12. a tutorial page closed with Next that has a follow-up                  -> the next page
//  13. the sign-in error                                                      -> SocialLoginError
// Follow-ups (6, 7, 12) key on the published Closed state of the popup that just closed, so they
// open inside that publication and no frame passes with the layer closed. Nothing asks for
// LevelUp.

#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/popups/Entities/PopupRequests.hpp"
#include "screen_flow/velmora_popups/Entities/PopupType.hpp"

namespace engine {
class Button;
}
namespace Transitions {
class IWantToBackStream;
class ICurrentMenuStateController;
}  // namespace Transitions
namespace Popups {
template <typename T>
class IPopupController;
}
namespace Velmora::Scripts::Shooting {
struct WantToAskForRewardedDueToSecondChance;
}
namespace Velmora::Scripts::Gdpr {
struct WantToShowGdprPopup;
}
namespace Velmora::Scripts::Social {
struct WantToShowSocialLoginErrorPopup;
}
namespace Velmora::Scripts::RateApplication {
class RateApplicationPopupShouldBeShownController;
}
namespace Velmora::Scripts::Tutorial {
class TutorialPopupHelper;
}
namespace Velmora::Scripts::LevelingMode {
class ProgressionController;
}

namespace Velmora::Scripts::Popups {

class WantToShowPopupStream final : public Common::Reactive::AbstractHotStream<::Popups::WantToShowPopup<PopupType>> {
 public:
  using Request = ::Popups::WantToShowPopup<PopupType>;
  using Contracts = di::Interfaces<rx::IObservable<Request>>;

  static constexpr const char* kQuitApplicationButtonId = "SplashMenu/QuitApplicationButton";
  static constexpr const char* kOpenPrivacyPolicyButtonId = "OptionsMenu/OpenPrivacyPolicyPopupButton";
  static constexpr const char* kEndGameRetryButtonId = "EndGameMenu/RetryButton";
  static constexpr const char* kEndGameNextLevelButtonId = "EndGameMenu/NextLevelButton";
  static constexpr const char* kEndGameHomeButtonId = "EndGameMenu/HomeButton";
  static constexpr const char* kTutorialButtonId = "InGameMenu/TutorialButton";

  void Inject(di::Injector& in);

 protected:
  rx::Observable<Request> Describe() override;

 private:
  engine::Button* quitApplicationButton_ = nullptr;
  engine::Button* openPrivacyPolicyPopupButton_ = nullptr;
  engine::Button* endGameRetryButton_ = nullptr;
  engine::Button* endGameNextLevelButton_ = nullptr;
  engine::Button* endGameHomeButton_ = nullptr;
  engine::Button* tutorialButton_ = nullptr;
  rx::IObservable<Shooting::WantToAskForRewardedDueToSecondChance>* secondChanceRequests_ = nullptr;
  // Held for the level-up popup, which no source asks for.
  LevelingMode::ProgressionController* progressionController_ = nullptr;
  Transitions::IWantToBackStream* wantToBackStream_ = nullptr;
  Transitions::ICurrentMenuStateController* currentMenuStateController_ = nullptr;
  ::Popups::IPopupController<PopupType>* popupController_ = nullptr;
  rx::IObservable<Gdpr::WantToShowGdprPopup>* gdprPopupRequests_ = nullptr;
  RateApplication::RateApplicationPopupShouldBeShownController* rateApplicationPopupShouldBeShownController_ = nullptr;
  Tutorial::TutorialPopupHelper* tutorialPopupHelper_ = nullptr;
  rx::IObservable<Social::WantToShowSocialLoginErrorPopup>* socialLoginErrorRequests_ = nullptr;
};

}  // namespace Velmora::Scripts::Popups
