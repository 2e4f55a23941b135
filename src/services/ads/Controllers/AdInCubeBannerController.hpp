#pragma once
// Applies the game's banner visibility to the ad service once the service has started, and
// applies the last one again whenever internet becomes available and 5 s (real time) after each
// banner error, so that a banner that failed is asked for anew. Every application first hides
// the banner, then, if one is wanted, shows a fresh one at the bottom of the screen. Subscribed
// anew at each initialised signal (a consent change), which re-applies the latest visibility.
// Disposing hides the banner.

#include "core/web/Contracts/IInternetAvailableController.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/di/IInitializable.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "platform/sdk/ads/IAdMediation.hpp"
#include "services/ads/Contracts/AdinCubeEventContracts.hpp"
#include "services/ads/Contracts/ToImplementContracts.hpp"

namespace AdinCube {

class AdInCubeBannerController final : public di::IInitializable, public di::IDisposable {
 public:
  using Contracts = di::Interfaces<>;

  static constexpr double kErrorRetrySeconds = 5.0;

  void Inject(di::Injector& in);
  void Initialize() override;
  void Dispose() override;

  // Hides the banner, then shows one when `visible`; remembered for the repeats.
  void SetVisibility(bool visible);

 private:
  rx::CompositeDisposable disposable;
  sdk::IAdMediation* ads = nullptr;
  IAdinCubeInitializedStream* adinCubeInitializedStream = nullptr;
  IBannerVisibilityStream* bannerVisibilityStream = nullptr;
  IAdinCubeBannerErrorStream* adinCubeBannerErrorStream = nullptr;
  Common::Web::IInternetAvailableController* internetAvailableController = nullptr;
  bool previousVisibility = false;
};

}  // namespace AdinCube
