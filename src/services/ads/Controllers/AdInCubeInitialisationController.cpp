/*
 * Brings the ad service up in a fixed order: both app keys, then the consent, then the initialised
 * signal. Initialize builds two pipelines that meet in autoInitInterstitialSubject: the consent
 * subscriber pushes into it, and its first value opens the interstitial loading. The interstitial
 * pipeline is subscribed first, so it is already listening when consent arrives. Both Subscribe
 * overloads are views of one subject that differ in the value type.
 */
#include "services/ads/Controllers/AdInCubeInitialisationController.hpp"

#include <stdexcept>
#include <string>
#include <utility>

namespace AdinCube {

void AdInCubeInitialisationController::Inject(di::Injector& in) {
  in(ads);
  in(adinCubeiOsKeyStream);
  in(adinCubeAndroidKeyStream);
  in(adinCubeUserConsentActionStream);
  in(adInCubeWantToInitializeStream);
  in(internetAvailableController);
  in(adinCubeInterstitialErrorStream);
}

void AdInCubeInitialisationController::ApplyConsent(sdk::IAdMediation& service, AdinCubeConsentAction action) {
  switch (action) {
    case AdinCubeConsentAction::Accept:
      service.SetConsentAccepted();
      return;
    case AdinCubeConsentAction::Decline:
      service.SetConsentDeclined();
      return;
    case AdinCubeConsentAction::Ask:
      service.AskConsent();
      return;
  }
  // Reached just by a value outside the three cases, since each of them returns.
  throw std::invalid_argument("AdinCubeConsentAction not recognised !");
}

void AdInCubeInitialisationController::Initialize() {
  // Interstitial auto-load, armed by the first consent application only.
  disposable.Add(autoInitInterstitialSubject.AsObservable()
                     .First()
                     .SelectMany([this](const rx::Unit&) {
                       // A retry is a plain true that passes the filter below whatever the
                       // internet state is when the delay ends.
                       rx::Observable<bool> retries = rx::Observable<std::string>(*adinCubeInterstitialErrorStream)
                                                          .Delay(kInterstitialRetrySeconds, rx::TimeKind::Real)
                                                          .Select([](const std::string&) { return true; });
                       // A false from the availability flag is filtered out, so losing internet
                       // does nothing here and each true starts loading again.
                       return rx::Observable<bool>(internetAvailableController->InternetAvailable()).Merge(retries);
                     })
                     .Where([](bool load) { return load; })
                     .Subscribe([this](bool) { ads->StartInterstitialLoading(); }));

  // Start of the service: a new request replaces the pipeline of the previous one.
  disposable.Add(rx::Observable<WantToInitializeAdinCubeInfo>(*adInCubeWantToInitializeStream)
                     .Select([this](const WantToInitializeAdinCubeInfo&) {
                       // Emits once both keys have arrived, so the key of the other platform is
                       // needed too; without it no consent is applied.
                       rx::Observable<rx::Unit> keysSet =
                           rx::Observable<std::string>(*adinCubeAndroidKeyStream)
                               .CombineLatest(rx::Observable<std::string>(*adinCubeiOsKeyStream),
                                              [this](const std::string& android, const std::string& ios) {
                                                ads->SetAppKey(sdk::AdPlatform::Android, android);
                                                ads->SetAppKey(sdk::AdPlatform::Ios, ios);
                                                return rx::Unit{};
                                              });
                       // A later consent action passes without setting the keys again: Accept
                       // followed by Decline gives two applications. A later key sets both keys
                       // and applies the latest action once more.
                       return keysSet.CombineLatest(
                           rx::Observable<AdinCubeConsentAction>(*adinCubeUserConsentActionStream),
                           [](const rx::Unit&, AdinCubeConsentAction action) { return action; });
                     })
                     .Switch()
                     .Subscribe([this](AdinCubeConsentAction action) {
                       // Consent comes first: if it throws for an unknown action, neither signal
                       // below is sent.
                       ApplyConsent(*ads, action);
                       autoInitInterstitialSubject.OnNext(rx::Unit{});
                       adInCubeInitializedSubject.OnNext(true);
                     }));
}

void AdInCubeInitialisationController::Dispose() {
  // Ending the pipelines before completing the subject keeps a late consent action from being
  // announced after completion.
  disposable.Dispose();
  adInCubeInitializedSubject.OnCompleted();
}

// Both overloads below go through this filter, so neither reports a false as an initialisation.
rx::Observable<bool> AdInCubeInitialisationController::Initialized() {
  return rx::Observable<bool>(static_cast<rx::IObservable<bool>&>(adInCubeInitializedSubject))
      .Where([](bool initialized) { return initialized; });
}

rx::Subscription AdInCubeInitialisationController::Subscribe(rx::ObserverPtr<rx::Unit> observer) {
  return Initialized().Select([](bool) { return rx::Unit{}; }).Subscribe(std::move(observer));
}

// The info object is default-constructed, so it tells the observer when, not which consent was
// applied.
rx::Subscription AdInCubeInitialisationController::Subscribe(rx::ObserverPtr<AdinCubeInitializedInfo> observer) {
  return Initialized().Select([](bool) { return AdinCubeInitializedInfo{}; }).Subscribe(std::move(observer));
}

}  // namespace AdinCube
