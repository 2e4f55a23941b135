#pragma once
// The menu requests each game implements, one stream per menu, and the request for an
// interstitial outside any menu move.

#include "platform/rx/Rx.hpp"
#include "screen_flow/transitions/Signals/WantToDisplayMenuParameters.hpp"

namespace Transitions {

class IWantToDisplaySplashMenuStream : public virtual rx::IObservable<WantToDisplayMenuParameters> {};
class IWantToDisplayOptionMenuStream : public virtual rx::IObservable<WantToDisplayMenuParameters> {};
class IWantToDisplayLevelMenuStream : public virtual rx::IObservable<WantToDisplayMenuParameters> {};
class IWantToDisplayInGameMenuStream : public virtual rx::IObservable<WantToDisplayMenuParameters> {};
class IWantToDisplayPauseMenuStream : public virtual rx::IObservable<WantToDisplayMenuParameters> {};
class IWantToDisplayEndGameMenuStream : public virtual rx::IObservable<WantToDisplayMenuParameters> {};
class IWantToDisplayAdvertisementMenuStream : public virtual rx::IObservable<WantToDisplayMenuParameters> {};

class IWantToShowExtraInterstitialStream : public virtual rx::IObservable<rx::Unit> {};

}  // namespace Transitions
