#pragma once
// The game configuration once the file has been read, handed to every subscriber, early or late.

#include "core/configuration/Models/IGameConfiguration.hpp"
#include "platform/rx/Observable.hpp"

namespace Configuration {

template <typename TLevelConfigData>
class IGameConfigurationStream : public virtual rx::IObservable<GameConfigurationPtr<TLevelConfigData>> {};

}  // namespace Configuration
