#pragma once
// The game has no level list: a level is never chosen directly, so this stream never emits
// and never completes.

#include "core/configuration/Models/ILevelConfiguration.hpp"
#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/transitions/Services/IWantToPlaySelectedLevelStream.hpp"

namespace Velmora::Scripts::Transitions {

template <typename TLevelConfigData>
class WantToPlaySelectedLevelStream final
    : public Common::Reactive::AbstractHotStream<Configuration::LevelConfigurationPtr<TLevelConfigData>>,
      public ::Transitions::IWantToPlaySelectedLevelStream<TLevelConfigData> {
 public:
  using Level = Configuration::LevelConfigurationPtr<TLevelConfigData>;
  using Contracts =
      di::Interfaces<::Transitions::IWantToPlaySelectedLevelStream<TLevelConfigData>, rx::IObservable<Level>>;

 protected:
  rx::Observable<Level> Describe() override { return rx::Never<Level>(); }
};

}  // namespace Velmora::Scripts::Transitions
