#pragma once
// The privacy page's scrolling, while the popup layer shows the privacy page: the text scrolls
// only once the page is fully open (not during its open and close animations), and a closed
// page is put back at the top of its text, so it opens there the next time. Other popups leave
// the scroll view alone. Reads the layer's current state at each change, as a follow-up popup
// may already have replaced the notified one.

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/ui/ScrollRect.hpp"
#include "screen_flow/popups/Controllers/IPopupController.hpp"
#include "screen_flow/velmora_popups/Entities/PopupType.hpp"

namespace Velmora::Scripts::PrivacyPolicy {

class PrivacyPolicyScrollController : public Common::Injection::AbstractController {
 public:
  using Contracts = di::Interfaces<>;

  void Inject(di::Injector& in);

 protected:
  void InitializeController() override;

 private:
  void OnPopupState();

  engine::ScrollRect* privacyPolicyScrollRect = nullptr;
  ::Popups::IPopupController<Popups::PopupType>* popupController = nullptr;
};

}  // namespace Velmora::Scripts::PrivacyPolicy
