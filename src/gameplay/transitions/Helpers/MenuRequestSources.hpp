#pragma once
// The pieces every menu request is made of. Each source event is mapped at once, while it
// fires, to the request's interstitial flag: the interstitial gate's answer for the source's
// remote key, or false without asking the gate for a source that has no key. The popup-state
// sources fire when a given popup has just closed, whatever the player chose.

#include "platform/rx/Rx.hpp"
#include "screen_flow/popups/Controllers/IPopupController.hpp"
#include "screen_flow/transitions/Signals/WantToDisplayMenuParameters.hpp"
#include "screen_flow/velmora_popups/Entities/PopupType.hpp"

#include <string_view>

namespace Velmora::Scripts::Ad {
class IInterstitialAllowedService;
}

namespace Velmora::Scripts::Transitions {

class MenuRequestSources {
 public:
  using Parameters = ::Transitions::WantToDisplayMenuParameters;
  using PopupController = ::Popups::IPopupController<Popups::PopupType>;

  // One request per event; its flag is the gate's answer for `key`, asked when the event fires
  // (so an attempt is counted even if the menu machine then drops the request). `key` must
  // outlive the stream: the game's keys are constants.
  static rx::Observable<Parameters> AskingTheGate(const rx::Observable<rx::Unit>& events,
                                                  Ad::IInterstitialAllowedService& gate, std::string_view key);

  // One request per event, without an interstitial; the gate is not asked.
  template <typename T>
  static rx::Observable<Parameters> WithoutInterstitial(const rx::Observable<T>& events) {
    return events.Select([](const T&) { return Parameters(false); });
  }

  // One value each time `popup` reaches Closed, whatever its closing reason. The popup state is
  // a reactive property: the state at subscription (no popup yet) matches no popup type.
  static rx::Observable<rx::Unit> PopupClosed(PopupController& popups, Popups::PopupType popup);

  // Whether the popup layer is closed now: no popup shown, opening or closing.
  static bool NoPopup(PopupController& popups);
};

}  // namespace Velmora::Scripts::Transitions
