#pragma once
// The success haptic's trigger: the game has no event for it, so it never fires (a
// source that never emits, passed while the haptics switch is on).

#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "player_data/user/Contracts/IUserAccountAndPreferencesController.hpp"
#include "player_data/vibrations/Contracts/IHapticSuccessVibrationStream.hpp"

namespace Velmora::Scripts::Vibrations {

class HapticSuccessVibrationStream final : public Common::Reactive::AbstractHotStream<rx::Unit>,
                                           public Common::Vibrations::IHapticSuccessVibrationStream {
 public:
  using Contracts = di::Interfaces<Common::Vibrations::IHapticSuccessVibrationStream>;

  void Inject(di::Injector& in);

 protected:
  rx::Observable<rx::Unit> Describe() override;

 private:
  ::User::IUserAccountAndPreferencesController* userAccountAndPreferences = nullptr;
};

}  // namespace Velmora::Scripts::Vibrations
