#pragma once
// The warning haptic's trigger: the game has no event for it, so it never fires (a
// source that never emits, passed while the haptics switch is on).

#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "player_data/user/Contracts/IUserAccountAndPreferencesController.hpp"
#include "player_data/vibrations/Contracts/IHapticWarningVibrationStream.hpp"

namespace Velmora::Scripts::Vibrations {

class HapticWarningVibrationStream final : public Common::Reactive::AbstractHotStream<rx::Unit>,
                                           public Common::Vibrations::IHapticWarningVibrationStream {
 public:
  using Contracts = di::Interfaces<Common::Vibrations::IHapticWarningVibrationStream>;

  void Inject(di::Injector& in);

 protected:
  rx::Observable<rx::Unit> Describe() override;

 private:
  ::User::IUserAccountAndPreferencesController* userAccountAndPreferences = nullptr;
};

}  // namespace Velmora::Scripts::Vibrations
