#pragma once
// The requests to flip the hoover (suction) switch: a click on the Hardcore start button while
// it is on, or on the Normal or Expert one while it is off (ModeButtonWishes.hpp).

#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "player_data/user_additional_preferences/Signals/UserAdditionalPreferencesSignals.hpp"

namespace engine {
class Button;
}
namespace Velmora::Scripts::UserAdditionalPreferences {
class IUserAdditionalPreferencesController;
}

namespace Velmora::Scripts::TimedMode {

class WantToToggleHooverModeStream final
    : public Common::Reactive::AbstractHotStream<UserAdditionalPreferences::WantToToggleHoover> {
 public:
  using Contracts = di::Interfaces<rx::IObservable<UserAdditionalPreferences::WantToToggleHoover>>;

  void Inject(di::Injector& in);

 protected:
  rx::Observable<UserAdditionalPreferences::WantToToggleHoover> Describe() override;

 private:
  engine::Button* playButton = nullptr;
  engine::Button* timedModeButton = nullptr;
  engine::Button* hardCoreModeButton = nullptr;
  UserAdditionalPreferences::IUserAdditionalPreferencesController* userAdditionalPreferences = nullptr;
};

}  // namespace Velmora::Scripts::TimedMode
