/*
 * Funnels three triggers into SetVisibility: the game's wish, the return of internet and a delayed
 * banner error. The last two carry no visibility of their own and replay the remembered one.
 */
#include "services/ads/Controllers/AdInCubeBannerController.hpp"

#include "core/reactive/ObservableExtensions.hpp"

#include <string>

namespace AdinCube {

void AdInCubeBannerController::Inject(di::Injector& in) {
  in(ads);
  in(adinCubeInitializedStream);
  in(bannerVisibilityStream);
  in(adinCubeBannerErrorStream);
  in(internetAvailableController);
}

void AdInCubeBannerController::Initialize() {
  using Common::Reactive::ObservableExtensions;
  using Common::Reactive::TimeSpan;
  // Switch drops the previous inner pipeline at each initialised signal; without it, every consent
  // change would add another set of repeats.
  disposable.Add(rx::Observable<rx::Unit>(*adinCubeInitializedStream)
                     .Select([this](const rx::Unit&) {
                       rx::Observable<bool> visibility(*bannerVisibilityStream);
                       // Before the game has sent a wish this replays the initial false, which
                       // just hides the banner.
                       rx::Observable<bool> online =
                           rx::Observable<bool>(internetAvailableController->InternetAvailable())
                               .Where([](bool available) { return available; })
                               .Select([this](bool) { return previousVisibility; });
                       // The remembered value is read after the delay, not at the error: a banner
                       // switched off 3 s after an error is still off when the repeat comes at 5
                       // s.
                       rx::Observable<bool> afterError =
                           ObservableExtensions::DelayUnscaled(rx::Observable<std::string>(*adinCubeBannerErrorStream),
                                                               TimeSpan(kErrorRetrySeconds))
                               .Select([this](const std::string&) { return previousVisibility; });
                       return visibility.Merge(online).Merge(afterError);
                     })
                     .Switch()
                     .Subscribe([this](bool visible) { SetVisibility(visible); }));
}

void AdInCubeBannerController::SetVisibility(bool visible) {
  previousVisibility = visible;
  ads->HideBanner();
  if (visible) ads->ShowBanner(sdk::BannerSize::Auto, sdk::BannerPosition::Bottom);
}

void AdInCubeBannerController::Dispose() {
  ads->HideBanner();
  disposable.Dispose();
}

}  // namespace AdinCube
