/*
 * Turns each event of the injected rewarded-video stream into a menu request whose flag is false;
 * the event's source type is dropped. Inject must run before Describe, which dereferences the
 * stream.
 */
#include "gameplay/transitions/Streams/WantToDisplayAdvertisementMenuStream.hpp"

#include "gameplay/transitions/Helpers/MenuRequestSources.hpp"

namespace Velmora::Scripts::Transitions {

void WantToDisplayAdvertisementMenuStream::Inject(di::Injector& in) { in(wantToPrepareForShowRewardedStream); }

rx::Observable<::Transitions::WantToDisplayMenuParameters> WantToDisplayAdvertisementMenuStream::Describe() {
  return MenuRequestSources::WithoutInterstitial(
      rx::Observable<Ad::RewardedAdSourceType>(*wantToPrepareForShowRewardedStream));
}

}  // namespace Velmora::Scripts::Transitions
