#pragma once
// Requests to flip the music switch: one empty request per click of the options menu's or the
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

class WantToToggleMusicStream final : public Common::Reactive::AbstractHotStream<::User::WantToToggleMusic> {
 public:
  using Contracts = di::Interfaces<rx::IObservable<::User::WantToToggleMusic>>;

  void Inject(di::Injector& in);

 protected:
  rx::Observable<::User::WantToToggleMusic> Describe() override;

 private:
  engine::Button* optionsMenuToggleMusicButton = nullptr;
  engine::Button* pauseMenuToggleMusicButton = nullptr;
};

}  // namespace Velmora::Scripts::UserPreferences
