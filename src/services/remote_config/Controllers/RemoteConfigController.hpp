#pragma once
// The remote-configuration step of start-up. On each request it installs the in-code defaults,
// starts a fresh fetch and a 3 s timer on real time, and at whichever ends first (the fetch in
// any state: completed, cancelled or faulted) activates what was fetched and answers. The other
// one is ignored from then on: a fetch that ends after the timer is not activated in this run.
// The answer is replayed to late subscribers.
//
// A fetch end reported on another thread is handed to the main thread before it takes part in
// the race.

#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "platform/sdk/remote_config/IRemoteConfig.hpp"
#include "services/remote_config/Contracts/IConfigValuesService.hpp"
#include "services/remote_config/Signals/FirebaseRemoteConfigSignals.hpp"

namespace PluginsAdditions::FirebaseAdditions::RemoteConfig {

class RemoteConfigController : public Common::Injection::AbstractController,
                               public virtual rx::IObservable<FirebaseRemoteConfigInitializedInfo> {
 public:
  static constexpr double FetchTimeoutSeconds = 3.0;

  using Contracts = di::Interfaces<rx::IObservable<FirebaseRemoteConfigInitializedInfo>>;

  void Inject(di::Injector& in);

  rx::Subscription Subscribe(rx::ObserverPtr<FirebaseRemoteConfigInitializedInfo> observer) override;

 protected:
  void InitializeController() override;

 private:
  // One value (then completion) on the main thread when the fetch has ended, whatever its state.
  rx::Observable<rx::Unit> FetchEnded();

  rx::IObservable<WantToInitializeFirebaseRemoteConfigInfo>* wantToInitializeFirebaseRemoteConfigStream = nullptr;
  IConfigValuesService* configValuesService = nullptr;
  sdk::IRemoteConfig* remoteConfig = nullptr;

  rx::ReplaySubject<FirebaseRemoteConfigInitializedInfo> firebaseRemoteConfigInitializedSubject;
};

}  // namespace PluginsAdditions::FirebaseAdditions::RemoteConfig
