#pragma once
// The level of every level load; the current level is replayed to late subscribers. A level
// loaded twice is published twice.

#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/transitions/Streams/LevelFlowContracts.hpp"

namespace Transitions {

template <typename TLevelConfigData, typename TLevelSaveData>
class CurrentLevelStream final
    : public Common::Reactive::AbstractReplayLastStream<Configuration::LevelConfigurationPtr<TLevelConfigData>>,
      public ICurrentLevelStream<TLevelConfigData> {
 public:
  using Level = Configuration::LevelConfigurationPtr<TLevelConfigData>;
  using Loaded = LoadedLevelData<TLevelConfigData, TLevelSaveData>;
  using Contracts = di::Interfaces<ICurrentLevelStream<TLevelConfigData>, rx::IObservable<Level>>;

  void Inject(di::Injector& in) { in(loadGameLevelStream); }

 protected:
  rx::Observable<Level> Describe() override {
    return rx::Observable<Loaded>(*loadGameLevelStream).Select([](const Loaded& loaded) {
      return loaded.LevelConfiguration;
    });
  }

 private:
  ILoadGameLevelStream<TLevelConfigData, TLevelSaveData>* loadGameLevelStream = nullptr;
};

}  // namespace Transitions
