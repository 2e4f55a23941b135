#pragma once
// The countdown of the timed modes: it starts with the first shot of a game, shows whole
// seconds (rounded up), changes colour as time runs out, pulses below the warning ratio, and
// reaches 0 when the time is up (the shooter then offers the second chance or ends the game).
// It runs on game time, so it stands still in the pause menu and under in-game popups.

#include "gameplay/game/Contracts/ILaunchable.hpp"
#include "gameplay/game/Contracts/IResettable.hpp"
#include "platform/di/IInitializable.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/Component.hpp"
#include "platform/rx/ReactiveProperty.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <string>

namespace Velmora::Scripts::Game {
struct GameSpecificSettings;
}
namespace Velmora::Scripts::UserAdditionalPreferences {
class IUserAdditionalPreferencesController;
}

namespace Velmora::Scripts::TimedMode {

class TimerManagerScript final : public engine::Component,
                                 public Game::IResettable,
                                 public Game::ILaunchable,
                                 public di::IInitializable {
 public:
  using Contracts = di::Interfaces<Game::IResettable, Game::ILaunchable, di::IInitializable>;

  void ReadFields(const nlohmann::json& fields);
  void Inject(di::Injector& in);
  std::string TypeName() const override { return "Velmora::Scripts::TimedMode::TimerManagerScript"; }

  // Whole seconds left; notifies changes only.
  rx::ReactiveProperty<int32_t> SecondsLeft{std::numeric_limits<int32_t>::max()};

  // Back to the full time, not started.
  void Reset() override;
  // Stopped (not started) until the next shot; the time left is kept.
  void Launch() override;
  void Initialize() override;
  // The first call after a launch or reset starts the countdown.
  void InformUserAction();

 protected:
  void Update() override;

 private:
  const Game::GameSpecificSettings* settings_ = nullptr;
  UserAdditionalPreferences::IUserAdditionalPreferencesController* store_ = nullptr;
  float startTime_ = std::numeric_limits<float>::lowest();
  int32_t initialStartMaxSeconds_ = std::numeric_limits<int32_t>::min();
};

}  // namespace Velmora::Scripts::TimedMode
