#pragma once
// The configuration of the last level won for the first time, empty when there is none or the
// game configuration no longer has that level; the latest replayed to each new subscriber.

#include "core/configuration/Models/ILevelConfiguration.hpp"
#include "core/optional/Optional.hpp"
#include "platform/rx/Rx.hpp"

namespace User {

template <typename TLevelConfigData>
using OptionalLevelConfiguration = Common::Optional::Optional<Configuration::LevelConfigurationPtr<TLevelConfigData>>;

template <typename TLevelConfigData>
class IUserLastCompletedLevelStream : public virtual rx::IObservable<OptionalLevelConfiguration<TLevelConfigData>> {};

}  // namespace User
