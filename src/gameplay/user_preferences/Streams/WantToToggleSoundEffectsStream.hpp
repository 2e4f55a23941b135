#pragma once
// Requests to flip the sound-effects switch: one empty request per click of the options menu's or the
// pause menu's toggle button. The account store applies them.

#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "player_data/user/Signals/PreferenceToggleSignals.hpp"

namespace engine {
class Button;
}

namespace Velmora::Scripts::UserPreferences {

class WantToToggleSoundEffectsStream final
    : public Common::Reactive::AbstractHotStream<::User::WantToToggleSoundEffects> {
 public:
  using Contracts = di::Interfaces<rx::IObservable<::User::WantToToggleSoundEffects>>;

  void Inject(di::Injector& in);

 protected:
  rx::Observable<::User::WantToToggleSoundEffects> Describe() override;

 private:
  engine::Button* optionsMenuToggleSoundEffectsButton = nullptr;
  engine::Button* pauseMenuToggleSoundEffectsButton = nullptr;
};

}  // namespace Velmora::Scripts::UserPreferences
