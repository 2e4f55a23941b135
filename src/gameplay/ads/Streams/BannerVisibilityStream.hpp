#pragma once
// Whether a banner is wanted. Nothing until remote configuration is first ready; then false,
// then, each time a menu has finished opening (the current state at once if it is Done), the
// remote switch of that menu, passed on only when it differs from the previous one. The loading
// menu never has a banner. Replays the latest value to a late subscriber.

#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"
#include "services/ads/Contracts/ToImplementContracts.hpp"
#include "services/remote_config/Contracts/IConfigValuesService.hpp"
#include "services/remote_config/Signals/FirebaseRemoteConfigSignals.hpp"

namespace Velmora::Scripts::Ad {

class BannerVisibilityStream final : public Common::Reactive::AbstractReplayLastStream<bool>,
                                     public AdinCube::IBannerVisibilityStream {
 public:
  using Contracts = di::Interfaces<AdinCube::IBannerVisibilityStream>;
  using FirebaseRemoteConfigInitializedInfo =
      PluginsAdditions::FirebaseAdditions::RemoteConfig::FirebaseRemoteConfigInitializedInfo;

  void Inject(di::Injector& in);

  // The remote switch of `menu` (false for the loading menu); a menu outside the game's eight
  // is a programming error.
  bool IsBannerEnabled(Transitions::MenuType menu);

 protected:
  rx::Observable<bool> Describe() override;

 private:
  Transitions::ICurrentMenuStateController* currentMenuStateController = nullptr;
  PluginsAdditions::FirebaseAdditions::RemoteConfig::IConfigValuesService* configValuesService = nullptr;
  rx::IObservable<FirebaseRemoteConfigInitializedInfo>* firebaseRemoteConfigInitialized = nullptr;
};

}  // namespace Velmora::Scripts::Ad
