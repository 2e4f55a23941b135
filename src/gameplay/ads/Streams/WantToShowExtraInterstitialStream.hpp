#pragma once
// Interstitials outside menu changes: the game asks for none, so this stream never emits.

#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Interfaces.hpp"
#include "screen_flow/transitions/Streams/MenuRequestStreams.hpp"

namespace Velmora::Scripts::Ad {

class WantToShowExtraInterstitialStream final : public Common::Reactive::AbstractHotStream<rx::Unit>,
                                                public Transitions::IWantToShowExtraInterstitialStream {
 public:
  using Contracts = di::Interfaces<Transitions::IWantToShowExtraInterstitialStream>;

 protected:
  rx::Observable<rx::Unit> Describe() override { return rx::Never<rx::Unit>(); }
};

}  // namespace Velmora::Scripts::Ad
