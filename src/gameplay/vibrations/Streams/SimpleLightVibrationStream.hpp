#pragma once
// A light-impact haptic for every ball that lands in a free slot of the board (CapturedIndex 1;
// the bonus balls that reach a closed slot do not count), while the haptics switch is on.

#include "contracts/hexagons/Signals/BallCaptured.hpp"
#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "player_data/user/Contracts/IUserAccountAndPreferencesController.hpp"
#include "player_data/vibrations/Contracts/ISimpleLightVibrationStream.hpp"

#include <vector>

namespace Velmora::Scripts::Vibrations {

class SimpleLightVibrationStream final : public Common::Reactive::AbstractHotStream<rx::Unit>,
                                         public Common::Vibrations::ISimpleLightVibrationStream {
 public:
  using Contracts = di::Interfaces<Common::Vibrations::ISimpleLightVibrationStream>;

  void Inject(di::Injector& in);

 protected:
  rx::Observable<rx::Unit> Describe() override;

 private:
  std::vector<rx::IObservable<Hexagons::BallCaptured>*> captureStreams;
  ::User::IUserAccountAndPreferencesController* userAccountAndPreferences = nullptr;
};

}  // namespace Velmora::Scripts::Vibrations
