#pragma once
// A level chosen directly (a level list), to be loaded like any other level request.

#include "core/configuration/Models/ILevelConfiguration.hpp"
#include "platform/rx/Rx.hpp"

namespace Transitions {

template <typename TLevelConfigData>
class IWantToPlaySelectedLevelStream
    : public virtual rx::IObservable<Configuration::LevelConfigurationPtr<TLevelConfigData>> {};

}  // namespace Transitions
