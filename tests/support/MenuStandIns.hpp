#pragma once
// Stand-ins for what the menu state machine consumes from later features: the menu requests,
// the extra-interstitial request, the interstitial side of the ads and the quit signal. Each is
// driven by the test through its subject or property.

#include "contracts/ads/Contracts/InterstitialContracts.hpp"
#include "platform/di/DiContainer.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/transitions/Models/MenuSceneNames.hpp"
#include "screen_flow/transitions/Signals/WantToQuitApplicationSignal.hpp"
#include "screen_flow/transitions/Streams/MenuRequestStreams.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace menu_test {

template <typename Contract>
struct RequestStandIn : Contract {
  using Contracts = di::Interfaces<Contract>;
  rx::Subject<Transitions::WantToDisplayMenuParameters> requests;
  rx::Subscription Subscribe(rx::ObserverPtr<Transitions::WantToDisplayMenuParameters> o) override {
    return requests.Subscribe(std::move(o));
  }
  void Request(bool interstitial) { requests.OnNext(Transitions::WantToDisplayMenuParameters(interstitial)); }
};

struct ExtraInterstitialStandIn : Transitions::IWantToShowExtraInterstitialStream {
  rx::Subject<rx::Unit> subject;
  rx::Subscription Subscribe(rx::ObserverPtr<rx::Unit> o) override { return subject.Subscribe(std::move(o)); }
};

struct InterstitialAdsStandIn : AdinCube::IIsInterstitialReadyController, AdinCube::IAdinCubeInterstitialResultStream {
  rx::ReactiveProperty<bool> ready{false};
  rx::Subject<AdinCube::AdinCubeInterstitialResultType> results;
  rx::IReadOnlyReactiveProperty<bool>& IsInterstitialReady() override { return ready; }
  rx::Subscription Subscribe(rx::ObserverPtr<AdinCube::AdinCubeInterstitialResultType> o) override {
    return results.Subscribe(std::move(o));
  }
};

struct QuitSignalStandIn : rx::IObservable<Transitions::WantToQuitApplicationSignal> {
  using Contracts = di::Interfaces<rx::IObservable<Transitions::WantToQuitApplicationSignal>>;
  rx::Subject<Transitions::WantToQuitApplicationSignal> subject;
  rx::Subscription Subscribe(rx::ObserverPtr<Transitions::WantToQuitApplicationSignal> o) override {
    return subject.Subscribe(std::move(o));
  }
};

// A scene object for a menu's animated root: the show/hide animator with its receiver and
// dispatcher, bound under the menu's AnimationRootId.
inline nlohmann::json MenuRootObject(Transitions::MenuType menu) {
  const std::string id = Transitions::AnimationRootId(menu);
  return {{"name", std::string(Transitions::MenuSceneName(menu)) + "Root"},
          {"components",
           {{{"type", "Animator"}, {"fields", {{"controller", "ShowHideAC"}}}},
            {{"type", "QX.ShowHideACReceiver"}, {"bind", id}},
            {{"type", "QX.ShowHideACDispatcher"}, {"bind", id}}}}};
}

// The eight menus as scene objects: each menu's animated root, and a canvas and a camera bound
// under the menu's identifiers.
inline nlohmann::json MenuObjects() {
  nlohmann::json objects = nlohmann::json::array();
  for (const Transitions::MenuType menu : Transitions::kMenus) {
    const std::string name(Transitions::MenuSceneName(menu));
    objects.push_back(MenuRootObject(menu));
    objects.push_back(
        {{"name", name + "Canvas"}, {"components", {{{"type", "Canvas"}, {"bind", Transitions::CanvasId(menu)}}}}});
    objects.push_back(
        {{"name", name + "Camera"}, {"components", {{{"type", "Camera"}, {"bind", Transitions::CameraId(menu)}}}}});
  }
  return objects;
}

// Every input the menu state machine takes from later features, each driven by the test; Bind
// puts them all in a container.
struct MenuFlowInputs {
  RequestStandIn<Transitions::IWantToDisplaySplashMenuStream> splash;
  RequestStandIn<Transitions::IWantToDisplayOptionMenuStream> option;
  RequestStandIn<Transitions::IWantToDisplayLevelMenuStream> level;
  RequestStandIn<Transitions::IWantToDisplayInGameMenuStream> inGame;
  RequestStandIn<Transitions::IWantToDisplayPauseMenuStream> pause;
  RequestStandIn<Transitions::IWantToDisplayEndGameMenuStream> endGame;
  RequestStandIn<Transitions::IWantToDisplayAdvertisementMenuStream> advertisement;
  ExtraInterstitialStandIn extra;
  InterstitialAdsStandIn ads;

  void BindMenuFlowInputs(di::DiContainer& c) {
    using namespace Transitions;
    c.BindInstance(splash, di::Interfaces<IWantToDisplaySplashMenuStream>{});
    c.BindInstance(option, di::Interfaces<IWantToDisplayOptionMenuStream>{});
    c.BindInstance(level, di::Interfaces<IWantToDisplayLevelMenuStream>{});
    c.BindInstance(inGame, di::Interfaces<IWantToDisplayInGameMenuStream>{});
    c.BindInstance(pause, di::Interfaces<IWantToDisplayPauseMenuStream>{});
    c.BindInstance(endGame, di::Interfaces<IWantToDisplayEndGameMenuStream>{});
    c.BindInstance(advertisement, di::Interfaces<IWantToDisplayAdvertisementMenuStream>{});
    c.BindInstance(extra, di::Interfaces<IWantToShowExtraInterstitialStream>{});
    c.BindInstance(
        ads, di::Interfaces<AdinCube::IIsInterstitialReadyController, AdinCube::IAdinCubeInterstitialResultStream>{});
  }
};

}  // namespace menu_test
