#pragma once
// Publishes the request to show the sign-in error popup. The request is not kept: only observers
// subscribed when it is made receive it.

#include "core/injection/AbstractController.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "social/velmora_social/Signals/WantToShowSocialLoginErrorPopup.hpp"

namespace Velmora::Scripts::Social {

class WantToShowSocialLoginErrorPopupController : public Common::Injection::AbstractController,
                                                  public virtual rx::IObservable<WantToShowSocialLoginErrorPopup> {
 public:
  using Contracts = di::Interfaces<rx::IObservable<WantToShowSocialLoginErrorPopup>>;

  void InformWantToShowErrorPopup() { wantToShowSocialLoginErrorPopupSubject.OnNext({}); }

  rx::Subscription Subscribe(rx::ObserverPtr<WantToShowSocialLoginErrorPopup> observer) override {
    return wantToShowSocialLoginErrorPopupSubject.Subscribe(std::move(observer));
  }

 protected:
  void InitializeController() override {}

 private:
  rx::Subject<WantToShowSocialLoginErrorPopup> wantToShowSocialLoginErrorPopupSubject;
};

}  // namespace Velmora::Scripts::Social
