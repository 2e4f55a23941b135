#pragma once
// What the built features need of the features this build does not have yet, in the form those
// features take while they are absent:
// - nothing requests a menu, so the game stays on the loading menu once it has shown;
// - no level is chosen from a list;
// - no interstitial is ever ready, so the menu flow never waits for one;
// - the consent, attribution, analytics and ad start-up steps never answer, so start-up stops
//   at the consent step (the texts are loaded and shown);
// - nothing toggles a preference or answers the rate request;
// - the second chance of a game is always turned down and no rewarded video ever plays: the
//   popup machine of the game's popups runs with request streams that decline every offer, so
//   a game always ends (it needs the popup layer's animated root, "Popup/AnimationRoot").
// Each binding leaves this installer when the feature that provides it arrives.

#include "core/injection/AbstractController.hpp"
#include "platform/di/DiContainer.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Installer.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"

namespace Velmora::Scripts::Game::Installers {

// A source under `Contract` that never delivers anything.
template <typename Contract, typename T>
class SilentStream final : public Contract {
 public:
  using Contracts = di::Interfaces<Contract>;
  rx::Subscription Subscribe(rx::ObserverPtr<T> observer) override {
    return rx::Never<T>().Subscribe(std::move(observer));
  }
};

// A start-up step whose service is not built: each request is answered at once, so start-up
// goes on to the next step. Late subscribers get the answers given so far.
template <typename TRequest, typename TAnswer>
class AnswerAtOnce final : public Common::Injection::AbstractController, public rx::IObservable<TAnswer> {
 public:
  using Contracts = di::Interfaces<rx::IObservable<TAnswer>>;
  void Inject(di::Injector& in) { in(requests_); }
  rx::Subscription Subscribe(rx::ObserverPtr<TAnswer> observer) override {
    return answers_.Subscribe(std::move(observer));
  }

 protected:
  void InitializeController() override {
    Disposable.Add(rx::Observable<TRequest>(*requests_).Subscribe([this](const TRequest&) { answers_.OnNext({}); }));
  }

 private:
  rx::IObservable<TRequest>* requests_ = nullptr;
  rx::ReplaySubject<TAnswer> answers_;
};

class PendingFeaturesInstaller final : public di::Installer {
 public:
  // All six groups below, in this order.
  void InstallBindings(di::DiContainer& container) override;

  // The game's menu requests and its quit confirmation.
  static void BindMenuRequests(di::DiContainer& container);
  // The level chosen directly, from a list of levels.
  static void BindLevelChoice(di::DiContainer& container);
  // The interstitial side of the ads.
  static void BindInterstitials(di::DiContainer& container);
  // The answers of the start-up services still to come (consent, attribution, analytics, ads).
  static void BindStartUpServices(di::DiContainer& container);
  // The preference buttons and the rate popup.
  static void BindGame(di::DiContainer& container);
  // The popup machine of the game's popups with request streams that turn down every second
  // chance (SecondChanceDecliner), and rewarded results that never come.
  static void BindSecondChance(di::DiContainer& container);
};

}  // namespace Velmora::Scripts::Game::Installers
