#pragma once
// The rewarded source whose video is about to be shown: the advertisement menu is requested for
// it, and the video is shown once that menu has finished opening.

#include "platform/rx/Rx.hpp"

namespace Velmora::Scripts::Ad {

template <typename T>
class IWantToPrepareForShowRewardedStream : public virtual rx::IObservable<T> {};

}  // namespace Velmora::Scripts::Ad
