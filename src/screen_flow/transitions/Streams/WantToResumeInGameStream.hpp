#pragma once
// Resume from the pause menu: each click of its resume button gives the latest level load's
// data unchanged. A click before any load is dropped.

#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/transitions/Streams/LevelFlowContracts.hpp"

namespace Transitions {

template <typename TLevelConfigData, typename TLevelSaveData>
class WantToResumeInGameStream final
    : public Common::Reactive::AbstractHotStream<LoadedLevelData<TLevelConfigData, TLevelSaveData>>,
      public IWantToResumeInGameStream<TLevelConfigData, TLevelSaveData> {
 public:
  using Loaded = LoadedLevelData<TLevelConfigData, TLevelSaveData>;
  using Contracts =
      di::Interfaces<IWantToResumeInGameStream<TLevelConfigData, TLevelSaveData>, rx::IObservable<Loaded>>;

  void Inject(di::Injector& in) {
    in(resumeButton, "PauseMenu/ResumeButton");
    in(loadGameLevelStream);
  }

 protected:
  rx::Observable<Loaded> Describe() override {
    return resumeButton->OnClick().WithLatestFrom(rx::Observable<Loaded>(*loadGameLevelStream),
                                                  [](rx::Unit, const Loaded& loaded) { return loaded; });
  }

 private:
  engine::Button* resumeButton = nullptr;
  ILoadGameLevelStream<TLevelConfigData, TLevelSaveData>* loadGameLevelStream = nullptr;
};

}  // namespace Transitions
