#pragma once
// Requests to flip the haptics switch: one empty request per click of the options menu's or the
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

class WantToToggleVibrationsStream final : public Common::Reactive::AbstractHotStream<::User::WantToToggleVibrations> {
 public:
  using Contracts = di::Interfaces<rx::IObservable<::User::WantToToggleVibrations>>;

  void Inject(di::Injector& in);

 protected:
  rx::Observable<::User::WantToToggleVibrations> Describe() override;

 private:
  engine::Button* optionsMenuToggleVibrationsButton = nullptr;
  engine::Button* pauseMenuToggleVibrationsButton = nullptr;
};

}  // namespace Velmora::Scripts::UserPreferences
