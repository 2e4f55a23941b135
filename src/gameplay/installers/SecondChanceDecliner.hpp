#pragma once
// Stands in for the second-chance popup's player until the game's popups exist: the popup
// machine's show and hide requests, such that each second chance the shooter asks for is shown
// a frame later and, once fully shown, turned down (Decline) a frame after that. Through the
// real popup machine the shooter then sees the popup closed without Accept and ends the game,
// so every game ends.

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/popups/Entities/PopupRequests.hpp"
#include "screen_flow/popups/Entities/PopupState.hpp"
#include "screen_flow/velmora_popups/Entities/PopupType.hpp"

namespace Velmora::Scripts::Shooting {
struct WantToAskForRewardedDueToSecondChance;
}

namespace Velmora::Scripts::Game::Installers {

class SecondChanceDecliner final : public Common::Injection::AbstractController,
                                   public rx::IObservable<::Popups::WantToShowPopup<Popups::PopupType>>,
                                   public rx::IObservable<::Popups::WantToHidePopup> {
 public:
  using Show = ::Popups::WantToShowPopup<Popups::PopupType>;
  using Hide = ::Popups::WantToHidePopup;
  using Contracts = di::Interfaces<rx::IObservable<Show>, rx::IObservable<Hide>>;

  void Inject(di::Injector& in);

  rx::Subscription Subscribe(rx::ObserverPtr<Show> observer) override { return shows_.Subscribe(std::move(observer)); }
  rx::Subscription Subscribe(rx::ObserverPtr<Hide> observer) override { return hides_.Subscribe(std::move(observer)); }

 protected:
  void InitializeController() override;

 private:
  rx::IObservable<Shooting::WantToAskForRewardedDueToSecondChance>* secondChanceRequests_ = nullptr;
  rx::IObservable<::Popups::PopupState<Popups::PopupType>>* popupStates_ = nullptr;
  rx::Subject<Show> shows_;
  rx::Subject<Hide> hides_;
};

}  // namespace Velmora::Scripts::Game::Installers
