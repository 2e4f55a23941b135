#pragma once
// The score of a game, its combo and the experience it earns.
//
// The score is a 32-bit float kept within [0, 2^31]; it grows every second, with every shot,
// with every capture (slot multiplier x combo) and every consumed ball (x combo). The combo
// starts at 1, rises by one with each capture and drops back to 1 when a ball is lost. In the
// Normal mode every increment also asks the store for experience points; in the timed modes the
// score raises the mode's stored best score as soon as it passes it.
//
// Authored fields: {"initialScore": 0, "scoreDeltaPerSecond": 1.0, "scoreDeltaPerBallShot": 1.0,
//   "scoreDeltaPerBallCaptured": 50.0, "scoreDeltaPerCheeseCompleted": 100.0,
//   "scoreTextAnimationTime": 0.3, "scoreGainTextTemplate": "path"}

#include "gameplay/game/Contracts/ILaunchable.hpp"
#include "gameplay/game/Contracts/IResettable.hpp"
#include "platform/di/IInitializable.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/Component.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "platform/rx/Rx.hpp"
#include "player_data/user_additional_preferences/Signals/WantToUpdateUserXP.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace engine {
class Transform;
}

namespace Velmora::Scripts::TimedMode {
class TimerManagerScript;
}

namespace Velmora::Scripts::Score {

class CurrentScoreScript final : public engine::Component,
                                 public Game::IResettable,
                                 public Game::ILaunchable,
                                 public di::IInitializable,
                                 public rx::IObservable<UserAdditionalPreferences::WantToUpdateUserXP> {
 public:
  using Contracts = di::Interfaces<Game::IResettable, Game::ILaunchable, di::IInitializable,
                                   rx::IObservable<UserAdditionalPreferences::WantToUpdateUserXP>>;

  CurrentScoreScript();
  ~CurrentScoreScript() override;

  void ReadFields(const nlohmann::json& fields);
  void Inject(di::Injector& in);
  std::string TypeName() const override { return "Velmora::Scripts::Score::CurrentScoreScript"; }

  // The score of the game; frozen at its final value between games.
  float CurrentScore = 0.0f;
  // 1 at creation and at each launch.
  rx::ReactiveProperty<int32_t> CurrentComboMultiplier{1};

  void IncrementCurrentScore(float delta);
  // delta = incrementTimes x baseValue x multiplier (x combo when affectedByCombo); shows it as
  // a floating text above `origin`; affectCombo raises the combo by one afterwards.
  void ShowScoreIncrementText(float baseValue, int32_t incrementTimes, int32_t multiplier, engine::Transform* origin,
                              bool affectCombo, bool affectedByCombo);
  // A shot: starts the countdown at the first one, hides the usage hint, adds the per-shot score.
  void BallShot();
  // A lost ball: the combo returns to 1.
  void BallLost();

  void Reset() override;
  void Launch() override;
  void Initialize() override;
  rx::Subscription Subscribe(rx::ObserverPtr<UserAdditionalPreferences::WantToUpdateUserXP> observer) override;

  float ScoreDeltaPerBallCaptured() const { return scoreDeltaPerBallCaptured_; }

 protected:
  void Update() override;

 private:
  int32_t initialScore_ = 0;
  float scoreDeltaPerSecond_ = 0.0f;
  float scoreDeltaPerBallShot_ = 0.0f;
  float scoreDeltaPerBallCaptured_ = 0.0f;
  float scoreDeltaPerCheeseCompleted_ = 0.0f;
  float scoreTextAnimationTime_ = 0.0f;
  std::string scoreGainTextTemplatePath_;
  TimedMode::TimerManagerScript* timerManagerScript_ = nullptr;
  rx::Subject<UserAdditionalPreferences::WantToUpdateUserXP> wantToUpdateUserXP_;
};

}  // namespace Velmora::Scripts::Score
