#pragma once
// A scene running the ad layer over a recording ad service, with the game's side (keys,
// consent, internet, start-up and menu requests) played by subjects the test drives.

#include "platform/di/Di.hpp"
#include "platform/rx/Rx.hpp"
#include "services/ads/Installers/AdinCubeRxInstaller.hpp"
#include "services/ads/Signals/AdinCubeSignals.hpp"
#include "support/AdLayerStandIns.hpp"
#include "support/GameHarness.hpp"
#include "support/StreamRecorder.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ads_test {

enum class TestRewardSource : int32_t { SecondChance = 0, ExtraCoins = 1 };

using testing_support::StreamRecorder;
using testing_support::SubjectStandIn;

class AdLayer : public ::testing::Test {
 protected:
  using Consent = AdinCube::AdinCubeConsentAction;
  using WantToInitialize = PluginsAdditions::AdinCubeAdditions::WantToInitializeAdinCubeInfo;

  struct Setup {
    // Also installs the controllers that trace every ad event.
    bool debugControllers = false;
    // Turns the developer aids on before the layer starts (the emulation keys).
    bool developerAids = false;
  };

  AdLayer() : AdLayer(Setup{}) {}
  explicit AdLayer(Setup setup) {
    if (setup.developerAids) game.runtime().application().SetDeveloperAids(true);
    game.RunInstallers(std::vector<testing_support::GameHarness::Install>{[this, setup](di::DiContainer& c) {
      side.Bind(c);
      c.BindInstance(wantToInitialize, di::Interfaces<rx::IObservable<WantToInitialize>>{}, {.bindSelf = false});
      AdinCube::AdinCubeRxInstaller<TestRewardSource>().InstallBindings(c);
      if (setup.debugControllers) AdinCube::AdinCubeRxInstaller<TestRewardSource>::InstallDebugControllers(c);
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
  testing_support::AdLayerGameSide<TestRewardSource> side{game.runtime()};
  testing_support::FakeAdMediation& ads = side.ads;
  testing_support::InternetStandIn& internet = side.internet;
  SubjectStandIn<std::string, AdinCube::IAdinCubeAndroidKeyStream>& androidKey = side.androidKey;
  SubjectStandIn<std::string, AdinCube::IAdinCubeiOSKeyStream>& iosKey = side.iosKey;
  SubjectStandIn<Consent, AdinCube::IAdinCubeUserConsentActionStream>& consent = side.consent;
  SubjectStandIn<rx::Unit, AdinCube::IWantToShowInterstitialStream>& wantToShowInterstitial =
      side.wantToShowInterstitial;
  SubjectStandIn<rx::Unit, AdinCube::IWantToFetchRewardedStream>& wantToFetchRewarded = side.wantToFetchRewarded;
  SubjectStandIn<TestRewardSource, AdinCube::IWantToShowRewardedStream<TestRewardSource>>& wantToShowRewarded =
      side.wantToShowRewarded;
  SubjectStandIn<WantToInitialize, rx::IObservable<WantToInitialize>> wantToInitialize;
};

}  // namespace ads_test
