#pragma once
// A scene running the ad layer over a recording ad service, with the game's side (keys,
// consent, internet, start-up and menu requests) played by subjects the test drives.

#include "core/web/Contracts/IInternetAvailableController.hpp"
#include "platform/di/Di.hpp"
#include "platform/rx/Rx.hpp"
#include "services/ads/Contracts/ToImplementContracts.hpp"
#include "services/ads/Installers/AdinCubeRxInstaller.hpp"
#include "services/ads/Signals/AdinCubeSignals.hpp"
#include "support/FakeAdMediation.hpp"
#include "support/GameHarness.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ads_test {

enum class TestRewardSource : int32_t { SecondChance = 0, ExtraCoins = 1 };

template <typename T, typename I>
struct SubjectStandIn : I {
  rx::Subject<T> subject;
  rx::Subscription Subscribe(rx::ObserverPtr<T> o) override { return subject.Subscribe(std::move(o)); }
};

struct InternetStandIn : Common::Web::IInternetAvailableController {
  rx::ReactiveProperty<bool> available{false};
  rx::ReadOnlyReactiveProperty<bool> InternetAvailable() override { return available.AsReadOnly(); }
};

// Keeps every value it receives.
template <typename T>
struct Recorder {
  std::vector<T> values;
  rx::Subscription subscription;
  explicit Recorder(rx::Observable<T> source)
      : subscription(source.Subscribe([this](const T& v) { values.push_back(v); })) {}
  ~Recorder() { subscription.Dispose(); }
};

class AdLayer : public ::testing::Test {
 protected:
  using Consent = AdinCube::AdinCubeConsentAction;
  using WantToInitialize = PluginsAdditions::AdinCubeAdditions::WantToInitializeAdinCubeInfo;

  AdLayer() {
    game.RunInstallers(std::vector<testing_support::GameHarness::Install>{[this](di::DiContainer& c) {
      c.BindInstance(static_cast<sdk::IAdMediation&>(ads), di::Interfaces<>{}, {.bindSelf = true});
      c.BindInstance(internet, di::Interfaces<Common::Web::IInternetAvailableController>{}, {.bindSelf = false});
      c.BindInstance(androidKey, di::Interfaces<AdinCube::IAdinCubeAndroidKeyStream>{}, {.bindSelf = false});
      c.BindInstance(iosKey, di::Interfaces<AdinCube::IAdinCubeiOSKeyStream>{}, {.bindSelf = false});
      c.BindInstance(consent, di::Interfaces<AdinCube::IAdinCubeUserConsentActionStream>{}, {.bindSelf = false});
      c.BindInstance(wantToInitialize, di::Interfaces<rx::IObservable<WantToInitialize>>{}, {.bindSelf = false});
      c.BindInstance(wantToShowInterstitial, di::Interfaces<AdinCube::IWantToShowInterstitialStream>{},
                     {.bindSelf = false});
      c.BindInstance(wantToFetchRewarded, di::Interfaces<AdinCube::IWantToFetchRewardedStream>{}, {.bindSelf = false});
      c.BindInstance(wantToShowRewarded, di::Interfaces<AdinCube::IWantToShowRewardedStream<TestRewardSource>>{},
                     {.bindSelf = false});
      AdinCube::AdinCubeRxInstaller<TestRewardSource>().InstallBindings(c);
    }});
  }

  // The layer goes before the stand-ins it holds on to.
  ~AdLayer() override { game.container().Dispose(); }

  // Start-up asks, the keys and the consent arrive: the service is started.
  void StartAds(Consent action = Consent::Accept) {
    wantToInitialize.subject.OnNext({});
    androidKey.subject.OnNext("android-key");
    iosKey.subject.OnNext("ios-key");
    consent.subject.OnNext(action);
  }

  // Fires an ad-service event and lets it be delivered.
  void Deliver(sdk::AdEvent event, std::string message = {}) {
    ads.Fire(event, std::move(message));
    game.StepFrames(1);
  }

  template <typename I>
  I& Get() {
    return game.Resolve<I>();
  }

  testing_support::GameHarness game;
  testing_support::FakeAdMediation ads{game.runtime()};
  InternetStandIn internet;
  SubjectStandIn<std::string, AdinCube::IAdinCubeAndroidKeyStream> androidKey;
  SubjectStandIn<std::string, AdinCube::IAdinCubeiOSKeyStream> iosKey;
  SubjectStandIn<Consent, AdinCube::IAdinCubeUserConsentActionStream> consent;
  SubjectStandIn<WantToInitialize, rx::IObservable<WantToInitialize>> wantToInitialize;
  SubjectStandIn<rx::Unit, AdinCube::IWantToShowInterstitialStream> wantToShowInterstitial;
  SubjectStandIn<rx::Unit, AdinCube::IWantToFetchRewardedStream> wantToFetchRewarded;
  SubjectStandIn<TestRewardSource, AdinCube::IWantToShowRewardedStream<TestRewardSource>> wantToShowRewarded;
};

}  // namespace ads_test
