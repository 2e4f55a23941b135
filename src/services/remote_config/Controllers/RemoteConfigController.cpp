/*
 * Runs the fetch-and-activate step as a race between two observables. InitializeController wires
 * the request stream to that race, and FetchEnded turns the SDK's callback into an observable that
 * Amb can set against the timer. Control ends at one Activate call followed by one value on the
 * subject that Subscribe exposes.
 */
#include "services/remote_config/Controllers/RemoteConfigController.hpp"

#include "core/reactive/ObservableExtensions.hpp"
#include "platform/engine/LifeToken.hpp"
#include "platform/engine/Runtime.hpp"

#include <memory>
#include <thread>

namespace PluginsAdditions::FirebaseAdditions::RemoteConfig {

void RemoteConfigController::Inject(di::Injector& in) {
  in(wantToInitializeFirebaseRemoteConfigStream);
  in(configValuesService);
  in(remoteConfig);
}

rx::Subscription RemoteConfigController::Subscribe(rx::ObserverPtr<FirebaseRemoteConfigInitializedInfo> observer) {
  return firebaseRemoteConfigInitializedSubject.Subscribe(std::move(observer));
}

rx::Observable<rx::Unit> RemoteConfigController::FetchEnded() {
  // The body runs on subscription, so the fetch starts when Amb subscribes, not when FetchEnded is
  // called.
  return rx::Create<rx::Unit>([this](rx::ObserverPtr<rx::Unit> observer) {
    // Alive until the race lets go of the fetch; an end reported after that is dropped.
    auto life = std::make_shared<engine::LifeToken>();
    std::weak_ptr<const void> watch = life->Watch();
    // The subscribing thread is taken as the main thread, so this observable has to be subscribed
    // there.
    const std::thread::id mainThread = std::this_thread::get_id();
    std::shared_ptr<engine::PostChannel> channel = engine::Runtime::Current().dispatcher().Channel();

    // The watch is tested when the value is delivered, so a token killed between Post and the
    // posted run still drops it.
    auto deliver = [watch, observer] {
      if (watch.expired()) return;
      observer->OnNext(rx::Unit{});
      observer->OnCompleted();
    };
    // The callback holds only the weak watch, so a pending fetch does not keep the token alive.
    remoteConfig->Fetch(0.0, [watch, mainThread, channel, deliver](sdk::RemoteFetchStatus) {
      if (std::this_thread::get_id() == mainThread)
        deliver();
      else
        channel->Post(watch, deliver);
    });
    // Amb disposes the loser, which ends here: if the timer wins at 3 s, a fetch ending at 4 s
    // finds the watch expired.
    return rx::Subscription::Create([life] { life->Kill(); });
  });
}

void RemoteConfigController::InitializeController() {
  using Common::Reactive::ObservableExtensions;
  using Common::Reactive::TimeSpan;

  Disposable.Add(rx::Observable<WantToInitializeFirebaseRemoteConfigInfo>(*wantToInitializeFirebaseRemoteConfigStream)
                     .Subscribe([this](const WantToInitializeFirebaseRemoteConfigInfo&) {
                       configValuesService->InitializeDefaultValue();
                       rx::Observable<rx::Unit> timeout =
                           ObservableExtensions::DelayUnscaled(rx::Return(rx::Unit{}), TimeSpan(FetchTimeoutSeconds));
                       Disposable.Add(rx::Amb(std::vector<rx::Observable<rx::Unit>>{FetchEnded(), timeout})
                                          .First()
                                          .Subscribe([this](const rx::Unit&) {
                                            // Activation precedes the answer, so a subscriber that
                                            // reads values while handling it already sees the
                                            // activated ones.
                                            remoteConfig->Activate();
                                            firebaseRemoteConfigInitializedSubject.OnNext({});
                                          }));
                     }));
}

}  // namespace PluginsAdditions::FirebaseAdditions::RemoteConfig
