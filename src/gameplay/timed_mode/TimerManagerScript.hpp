#pragma once
// The countdown of the timed modes: it starts with the first shot of a game, shows whole
// seconds (rounded up, so 60 s read 60 until a full second has passed), changes colour as time
// runs out, pulses once a second at or below the warning ratio, and reaches 0 when the time is
// up (the shooter then offers the second chance or ends the game). It runs on game time, so it
// stands still in the pause menu and under in-game popups. Outside the timed modes, and before
// the first shot of a game, nothing counts.
//
// Seconds added to SecondsLeft while it is stopped (a second chance after Launch) count from
// the next shot. The pulse is stopped at every Reset and Launch.
//
// No authored fields: the root, the warning effect and the label are the scene's
// "Game/TimedMode/TimerRoot", "Game/TimedMode/TimerWarningEffect" and "Game/TimedMode/TimerText".

#include "gameplay/game/Contracts/ILaunchable.hpp"
#include "gameplay/game/Contracts/IResettable.hpp"
#include "platform/di/IInitializable.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/rx/Disposable.hpp"
#include "platform/rx/ReactiveProperty.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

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

  static constexpr float kPulseScale = 1.25f;
  static constexpr double kPulseHalfSeconds = 0.2;

  ~TimerManagerScript() override;

  void ReadFields(const nlohmann::json& fields);
  void Inject(di::Injector& in);
  std::string TypeName() const override { return "Velmora::Scripts::TimedMode::TimerManagerScript"; }

  // Whole seconds left; notifies changes only.
  rx::ReactiveProperty<int32_t> SecondsLeft{std::numeric_limits<int32_t>::max()};

  // Back to the full time, not started; the root hidden.
  void Reset() override;
  // Stopped (not started) until the next shot; the time left is kept; the root shown in the
  // timed modes.
  void Launch() override;
  void Initialize() override;
  // The first call after a launch or reset starts the countdown.
  void InformUserAction();
  bool Started() const { return startTime_ != kNotStarted; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  static constexpr double kNotStarted = std::numeric_limits<double>::lowest();

  void OnSecondsLeft(int32_t seconds);
  void StopPulse();
  int32_t InitialMaxSeconds() const;

  engine::GameObject* timerRootTransform_ = nullptr;
  engine::GameObject* timerWarningEffect_ = nullptr;
  engine::Text* timerText_ = nullptr;
  const Game::GameSpecificSettings* settings_ = nullptr;
  UserAdditionalPreferences::IUserAdditionalPreferencesController* store_ = nullptr;
  // Game time of the first shot (kNotStarted before it); in double, as the clock keeps it.
  double startTime_ = kNotStarted;
  int32_t initialStartMaxSeconds_ = std::numeric_limits<int32_t>::min();
  rx::CompositeDisposable subscriptions_;
  engine::Tween pulse_;
};

}  // namespace Velmora::Scripts::TimedMode
