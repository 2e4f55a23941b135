#pragma once
// The requests to flip the timed-mode switch: a click on the Expert or Hardcore start button
// while it is off, or on the Normal one while it is on (ModeButtonWishes.hpp).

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

class WantToToggleTimedModeStream final
    : public Common::Reactive::AbstractHotStream<UserAdditionalPreferences::WantToToggleTimedMode> {
 public:
  using Contracts = di::Interfaces<rx::IObservable<UserAdditionalPreferences::WantToToggleTimedMode>>;

  void Inject(di::Injector& in);

 protected:
  rx::Observable<UserAdditionalPreferences::WantToToggleTimedMode> Describe() override;

 private:
  engine::Button* playButton = nullptr;
  engine::Button* timedModeButton = nullptr;
  engine::Button* hardCoreModeButton = nullptr;
  UserAdditionalPreferences::IUserAdditionalPreferencesController* userAdditionalPreferences = nullptr;
};

}  // namespace Velmora::Scripts::TimedMode
