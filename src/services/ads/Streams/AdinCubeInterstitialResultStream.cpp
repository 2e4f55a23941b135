#include "services/ads/Streams/AdinCubeInterstitialResultStream.hpp"

#include <string>

namespace AdinCube {

void AdinCubeInterstitialResultStream::Inject(di::Injector& in) {
  in(adinCubeInterstitialHiddenStream);
  in(adinCubeInterstitialErrorStream);
  in(adinCubeInterstitialNotShownStream);
  in(wantToShowInterstitialStream);
}

rx::Observable<AdinCubeInterstitialResultType> AdinCubeInterstitialResultStream::Describe() {
  using R = AdinCubeInterstitialResultType;
  return rx::Observable<rx::Unit>(*wantToShowInterstitialStream)
      .Select([this](const rx::Unit&) {
        rx::Observable<R> completed =
            rx::Observable<rx::Unit>(*adinCubeInterstitialHiddenStream).Select([](const rx::Unit&) {
              return R::Completed;
            });
        rx::Observable<R> errors =
            rx::Observable<std::string>(*adinCubeInterstitialErrorStream).Select([](const std::string&) {
              return R::Error;
            });
        rx::Observable<R> notShown =
            rx::Observable<rx::Unit>(*adinCubeInterstitialNotShownStream).Select([](const rx::Unit&) {
              return R::Error;
            });
        // One result per request: an interstitial closed and then followed by a late load error
        // (or an emulated one) must not end the menu flow's interstitial slot twice.
        return completed.Merge(errors).Merge(notShown).Take(1);
      })
      .Switch();
}

}  // namespace AdinCube
