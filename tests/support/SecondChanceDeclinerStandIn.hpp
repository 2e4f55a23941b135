#pragma once
// A player who turns down every second chance, for board tests without the game's popups: the
// popup machine of the game's popups with show and hide requests such that each second chance
// the shooter asks for is shown a frame later and, once fully shown, turned down (Decline) a
// frame after that; and rewarded results that never come. Through the real popup machine the
// shooter then sees the popup closed without Accept and ends the game, so every game ends.
// BindDecliningPopups needs the popup layer's animated root ("Popup/AnimationRoot").

#include "core/injection/AbstractController.hpp"
#include "core/injection/ContainerExtensions.hpp"
#include "gameplay/shooting/ShootBallScript.hpp"
#include "platform/di/DiContainer.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/popups/Entities/PopupRequests.hpp"
#include "screen_flow/popups/Entities/PopupState.hpp"
#include "screen_flow/popups/Installers/PopupInstaller.hpp"
#include "screen_flow/velmora_popups/Entities/PopupType.hpp"
#include "services/ads/Contracts/RewardedContracts.hpp"
#include "services/velmora_ads/Models/RewardedAdSourceType.hpp"

namespace testing_support {

class SecondChanceDecliner final
    : public Common::Injection::AbstractController,
      public rx::IObservable<::Popups::WantToShowPopup<Velmora::Scripts::Popups::PopupType>>,
      public rx::IObservable<::Popups::WantToHidePopup> {
 public:
  using PopupType = Velmora::Scripts::Popups::PopupType;
  using Show = ::Popups::WantToShowPopup<PopupType>;
  using Hide = ::Popups::WantToHidePopup;
  using Contracts = di::Interfaces<rx::IObservable<Show>, rx::IObservable<Hide>>;

  void Inject(di::Injector& in) {
    in(secondChanceRequests_);
    in(popupStates_);
  }

  rx::Subscription Subscribe(rx::ObserverPtr<Show> observer) override { return shows_.Subscribe(std::move(observer)); }
  rx::Subscription Subscribe(rx::ObserverPtr<Hide> observer) override { return hides_.Subscribe(std::move(observer)); }

 protected:
  void InitializeController() override {
    using Velmora::Scripts::Shooting::WantToAskForRewardedDueToSecondChance;
    Disposable.Add(rx::Observable<WantToAskForRewardedDueToSecondChance>(*secondChanceRequests_)
                       .DelayFrame(1)
                       .Subscribe([this](const WantToAskForRewardedDueToSecondChance&) {
                         shows_.OnNext(Show(PopupType::InGameRewardedSecondChance));
                       }));
    Disposable.Add(rx::Observable<::Popups::PopupState<PopupType>>(*popupStates_)
                       .Where([](const ::Popups::PopupState<PopupType>& state) {
                         return state.CustomInfo == PopupType::InGameRewardedSecondChance &&
                                state.TransitionState == ::Popups::PopupTransitionState::Opened;
                       })
                       .DelayFrame(1)
                       .Subscribe([this](const ::Popups::PopupState<PopupType>&) {
                         hides_.OnNext(Hide(::Popups::PopupClosingReason::Decline));
                       }));
  }

 private:
  rx::IObservable<Velmora::Scripts::Shooting::WantToAskForRewardedDueToSecondChance>* secondChanceRequests_ = nullptr;
  rx::IObservable<::Popups::PopupState<PopupType>>* popupStates_ = nullptr;
  rx::Subject<Show> shows_;
  rx::Subject<Hide> hides_;
};

// Rewarded results that never come.
class NoRewardedResults final
    : public AdinCube::IAdinCubeRewardedResultStream<Velmora::Scripts::Ad::RewardedAdSourceType> {
 public:
  using Result = AdinCube::AdinCubeRewardedResult<Velmora::Scripts::Ad::RewardedAdSourceType>;
  using Contracts = di::Interfaces<AdinCube::IAdinCubeRewardedResultStream<Velmora::Scripts::Ad::RewardedAdSourceType>>;
  rx::Subscription Subscribe(rx::ObserverPtr<Result> observer) override {
    return rx::Never<Result>().Subscribe(std::move(observer));
  }
};

inline void BindDecliningPopups(di::DiContainer& container) {
  Common::Injection::ContainerExtensions::BindController<SecondChanceDecliner>(container);
  ::Popups::PopupInstaller<Velmora::Scripts::Popups::PopupType>().InstallBindings(container);
  container.BindSingle<NoRewardedResults>(NoRewardedResults::Contracts{});
}

}  // namespace testing_support
