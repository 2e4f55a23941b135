#pragma once
// The interstitial gate. Every question counts as an attempt; an interstitial is allowed once
// the remote minimum delay (real time) has passed since the last completed one, or once enough
// attempts have been made within that delay, and then only from the remote minimum level on.
// A completed interstitial resets the count and the clock; an interstitial error changes
// nothing. The clock starts when the controller is made.

#include "contracts/ads/Contracts/InterstitialContracts.hpp"
#include "core/injection/AbstractController.hpp"
#include "gameplay/ads/Contracts/IInterstitialAllowedService.hpp"
#include "gameplay/leveling/Controllers/ProgressionController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "services/remote_config/Contracts/IConfigValuesService.hpp"

#include <cstdint>
#include <string_view>

namespace Velmora::Scripts::Ad {

class InterstitialAllowedController final : public Common::Injection::AbstractController,
                                            public IInterstitialAllowedService {
 public:
  using Contracts = di::Interfaces<IInterstitialAllowedService>;

  InterstitialAllowedController();

  void Inject(di::Injector& in);

  bool CanShowInterstitial() override;
  bool CanShowInterstitialWithConfigKey(std::string_view key) override;

  // Gate questions since the last completed interstitial.
  rx::ReactiveProperty<int32_t> ShowAttempts{0};
  // Real seconds since start-up at construction and at each completed interstitial.
  rx::ReactiveProperty<float> LastShowTime{0.0f};

 protected:
  void InitializeController() override;

 private:
  // Real seconds since start-up.
  static float Now();

  LevelingMode::ProgressionController* progressionController = nullptr;
  AdinCube::IAdinCubeInterstitialResultStream* adinCubeInterstitialResultStream = nullptr;
  PluginsAdditions::FirebaseAdditions::RemoteConfig::IConfigValuesService* configValuesService = nullptr;
};

}  // namespace Velmora::Scripts::Ad
