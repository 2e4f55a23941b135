#pragma once
// The consent step of start-up. On each request of the start-up chain it reads the stored
// consent: an answer already given (No, Yes or Close) answers the step at once; None (never
// answered, or a stored number that is no answer) asks the popup layer for the consent popup
// and answers the step at the first stored Yes or Close. A No does not end the step.
//
// While the step waits, a consent popup that closes without an answer (any reason but Accept,
// Close or the back key, say a menu transition) is asked for again once the layer is closed, so
// start-up never waits for a popup that is no longer on screen.
//
// The answer is replayed to late subscribers; the popup request reaches only current ones.

#include "core/injection/AbstractController.hpp"
#include "gameplay/gdpr/Signals/WantToShowGdprPopup.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "player_data/user/Contracts/IUserAccountAndPreferencesController.hpp"
#include "screen_flow/consent/Signals/GdprSignals.hpp"
#include "screen_flow/popups/Controllers/IPopupController.hpp"
#include "screen_flow/velmora_popups/Entities/PopupType.hpp"

namespace Velmora::Scripts::Gdpr {

class GdprInitialisationController : public Common::Injection::AbstractController,
                                     public virtual rx::IObservable<::Gdpr::GdprInitializedInfo>,
                                     public virtual rx::IObservable<WantToShowGdprPopup> {
 public:
  using Contracts = di::Interfaces<rx::IObservable<::Gdpr::GdprInitializedInfo>, rx::IObservable<WantToShowGdprPopup>>;

  void Inject(di::Injector& in);

  rx::Subscription Subscribe(rx::ObserverPtr<::Gdpr::GdprInitializedInfo> observer) override;
  rx::Subscription Subscribe(rx::ObserverPtr<WantToShowGdprPopup> observer) override;

 protected:
  void InitializeController() override;

 private:
  void OnWantToInitializeGdprInfo();
  void OnPopupState(const ::Popups::PopupState<Popups::PopupType>& state);

  rx::IObservable<::Gdpr::WantToInitializeGdprInfo>* wantToInitializeGdprInfoStream = nullptr;
  ::User::IUserAccountAndPreferencesController* userAccountAndPreferencesController = nullptr;
  ::Popups::IPopupController<Popups::PopupType>* popupController = nullptr;

  rx::ReplaySubject<::Gdpr::GdprInitializedInfo> gdprInitializedInfoSubject;
  rx::Subject<WantToShowGdprPopup> wantToShowGdprPopupSubject;
  // Between a request that found no answer and the first Yes or Close.
  bool waitingForAnswer_ = false;
};

}  // namespace Velmora::Scripts::Gdpr
