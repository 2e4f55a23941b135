#pragma once
// What the built features need of the features this build does not have yet, in the form those
// features take while they are absent:
// - attribution and analytics are not built: their start-up steps answer each request at once,
//   so start-up goes on to remote configuration, sign-in and the ads.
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
  // The group below.
  void InstallBindings(di::DiContainer& container) override;

  // The answers of the start-up services still to come (attribution, analytics).
  static void BindStartUpServices(di::DiContainer& container);
};

}  // namespace Velmora::Scripts::Game::Installers
