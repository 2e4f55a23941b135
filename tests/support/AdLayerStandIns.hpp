#pragma once
// The game's side of the ad layer, played by subjects a test drives: a recording ad service,
// the internet flag, the two app keys, the consent action, the banner visibility and the three
// ad requests. The
// start-up request is left out: a test binds its own, or the start-up chain publishes it.
//
//   AdLayerGameSide<Source> side{game.runtime()};
//   side.Bind(container);                                   // before the ad layer's installer
//   AdinCube::AdinCubeRxInstaller<Source>().InstallBindings(container);
//   side.androidKey.subject.OnNext("android-key");

#include "contracts/ads/Contracts/InterstitialContracts.hpp"
#include "core/web/Contracts/IInternetAvailableController.hpp"
#include "platform/di/Di.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/rx/Rx.hpp"
#include "services/ads/Contracts/ToImplementContracts.hpp"
#include "support/FakeAdMediation.hpp"

#include <string>

namespace testing_support {

// A contract I of values T, each published when the test puts it on `subject`.
template <typename T, typename I>
struct SubjectStandIn : I {
  rx::Subject<T> subject;
  rx::Subscription Subscribe(rx::ObserverPtr<T> o) override { return subject.Subscribe(std::move(o)); }
};

// A contract I of values T that hands the latest one to each new subscriber.
template <typename T, typename I>
struct ReplayStandIn : I {
  rx::ReplaySubject<T> subject{1};
  rx::Subscription Subscribe(rx::ObserverPtr<T> o) override { return subject.Subscribe(std::move(o)); }
};

struct InternetStandIn : Common::Web::IInternetAvailableController {
  rx::ReactiveProperty<bool> available{false};
  rx::ReadOnlyReactiveProperty<bool> InternetAvailable() override { return available.AsReadOnly(); }
};

template <typename TSourceInfo>
struct AdLayerGameSide {
  explicit AdLayerGameSide(engine::Runtime& runtime) : ads(runtime) {}

  // Binds every stand-in under the contract the ad layer injects.
  void Bind(di::DiContainer& c) {
    c.BindInstance(static_cast<sdk::IAdMediation&>(ads), di::Interfaces<>{}, {.bindSelf = true});
    c.BindInstance(internet, di::Interfaces<Common::Web::IInternetAvailableController>{}, {.bindSelf = false});
    c.BindInstance(androidKey, di::Interfaces<AdinCube::IAdinCubeAndroidKeyStream>{}, {.bindSelf = false});
    c.BindInstance(iosKey, di::Interfaces<AdinCube::IAdinCubeiOSKeyStream>{}, {.bindSelf = false});
    c.BindInstance(consent, di::Interfaces<AdinCube::IAdinCubeUserConsentActionStream>{}, {.bindSelf = false});
    c.BindInstance(bannerVisibility, di::Interfaces<AdinCube::IBannerVisibilityStream>{}, {.bindSelf = false});
    c.BindInstance(wantToShowInterstitial, di::Interfaces<AdinCube::IWantToShowInterstitialStream>{},
                   {.bindSelf = false});
    c.BindInstance(wantToFetchRewarded, di::Interfaces<AdinCube::IWantToFetchRewardedStream>{}, {.bindSelf = false});
    c.BindInstance(wantToShowRewarded, di::Interfaces<AdinCube::IWantToShowRewardedStream<TSourceInfo>>{},
                   {.bindSelf = false});
  }

  FakeAdMediation ads;
  InternetStandIn internet;
  SubjectStandIn<std::string, AdinCube::IAdinCubeAndroidKeyStream> androidKey;
  SubjectStandIn<std::string, AdinCube::IAdinCubeiOSKeyStream> iosKey;
  SubjectStandIn<AdinCube::AdinCubeConsentAction, AdinCube::IAdinCubeUserConsentActionStream> consent;
  // Replays the latest value, as the game's visibility stream does.
  ReplayStandIn<bool, AdinCube::IBannerVisibilityStream> bannerVisibility;
  SubjectStandIn<rx::Unit, AdinCube::IWantToShowInterstitialStream> wantToShowInterstitial;
  SubjectStandIn<rx::Unit, AdinCube::IWantToFetchRewardedStream> wantToFetchRewarded;
  SubjectStandIn<TSourceInfo, AdinCube::IWantToShowRewardedStream<TSourceInfo>> wantToShowRewarded;
};

}  // namespace testing_support
