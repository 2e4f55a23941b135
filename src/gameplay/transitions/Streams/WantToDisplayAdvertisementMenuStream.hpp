#pragma once
// Requests for the advertisement menu: one for each rewarded video about to be shown (the
// second chance accepted), without an interstitial.

#include "core/reactive/AbstractHotStream.hpp"
#include "gameplay/ads/Contracts/IWantToPrepareForShowRewardedStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/transitions/Streams/MenuRequestStreams.hpp"
#include "services/velmora_ads/Models/RewardedAdSourceType.hpp"

namespace Velmora::Scripts::Transitions {

class WantToDisplayAdvertisementMenuStream final
    : public Common::Reactive::AbstractHotStream<::Transitions::WantToDisplayMenuParameters>,
      public ::Transitions::IWantToDisplayAdvertisementMenuStream {
 public:
  using Contracts = di::Interfaces<::Transitions::IWantToDisplayAdvertisementMenuStream,
                                   rx::IObservable<::Transitions::WantToDisplayMenuParameters>>;

  void Inject(di::Injector& in);

 protected:
  rx::Observable<::Transitions::WantToDisplayMenuParameters> Describe() override;

 private:
  Ad::IWantToPrepareForShowRewardedStream<Ad::RewardedAdSourceType>* wantToPrepareForShowRewardedStream = nullptr;
};

}  // namespace Velmora::Scripts::Transitions
