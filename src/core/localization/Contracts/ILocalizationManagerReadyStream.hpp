#pragma once
// Readiness of the texts: one empty value each time the localisation has been (re)loaded; a
// subscriber that comes later receives the last one at once.

#include "platform/rx/Rx.hpp"

namespace Localization {

class ILocalizationManagerReadyStream : public virtual rx::IObservable<rx::Unit> {};

}  // namespace Localization
