#pragma once
// Why the open popup closes: the hide requests of the game's popup machine, from these sources,
// merged in this order (the machine takes a request only while the popup is fully shown):
//   "Popup/AcceptButton"               Accept, or AcceptError when the open popup is the
//                                      second-chance offer and no rewarded video is ready
//   "Popup/DeclineButton"              Decline
//   "Popup/NextButton"                 Next
//   "RatePopup/NextButton"             Next
//   "Popup/LevelUp/NextButton"         Next
//   "Popup/CloseButton"                Close
//   "RatePopup/CloseButton"            Close
//   "TutorialPopup/CloseButton"        Close
//   "TutorialPopup/NextButton"         Next
//   "Popup/Gdpr/AcceptButton"          Accept
//   "Popup/PrivacyPolicy/CloseButton"  Close
//   "Popup/Gdpr/CloseButton"           Close
//   the back key while a popup is fully shown: Back

#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/popups/Entities/PopupRequests.hpp"
#include "screen_flow/velmora_popups/Entities/PopupType.hpp"

#include <array>
#include <utility>

namespace engine {
class Button;
}
namespace Transitions {
class IWantToBackStream;
}
namespace Popups {
template <typename T>
class IPopupController;
}
namespace AdinCube {
class IIsRewardedVideoReadyController;
}

namespace Velmora::Scripts::Popups {

class WantToHidePopupStream final : public Common::Reactive::AbstractHotStream<::Popups::WantToHidePopup> {
 public:
  using Request = ::Popups::WantToHidePopup;
  using Contracts = di::Interfaces<rx::IObservable<Request>>;

  static constexpr const char* kAcceptButtonId = "Popup/AcceptButton";
  // Every other button that closes a popup, with the reason it closes it for, in source order.
  static constexpr std::array<std::pair<const char*, ::Popups::PopupClosingReason>, 11> kButtons{{
      {"Popup/DeclineButton", ::Popups::PopupClosingReason::Decline},
      {"Popup/NextButton", ::Popups::PopupClosingReason::Next},
      {"RatePopup/NextButton", ::Popups::PopupClosingReason::Next},
      {"Popup/LevelUp/NextButton", ::Popups::PopupClosingReason::Next},
      {"Popup/CloseButton", ::Popups::PopupClosingReason::Close},
      {"RatePopup/CloseButton", ::Popups::PopupClosingReason::Close},
      {"TutorialPopup/CloseButton", ::Popups::PopupClosingReason::Close},
      {"TutorialPopup/NextButton", ::Popups::PopupClosingReason::Next},
      {"Popup/Gdpr/AcceptButton", ::Popups::PopupClosingReason::Accept},
      {"Popup/PrivacyPolicy/CloseButton", ::Popups::PopupClosingReason::Close},
      {"Popup/Gdpr/CloseButton", ::Popups::PopupClosingReason::Close},
  }};

  void Inject(di::Injector& in);

 protected:
  rx::Observable<Request> Describe() override;

 private:
  engine::Button* acceptButton_ = nullptr;
  std::array<engine::Button*, kButtons.size()> buttons_{};
  Transitions::IWantToBackStream* wantToBackStream_ = nullptr;
  ::Popups::IPopupController<PopupType>* popupController_ = nullptr;
  AdinCube::IIsRewardedVideoReadyController* isRewardedVideoReadyController_ = nullptr;
};

}  // namespace Velmora::Scripts::Popups
