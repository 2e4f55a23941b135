#pragma once
// The score of a game, its combo and the experience it earns.
//
// The score is a 32-bit float kept within [0, 2^31]; it grows every second, with every shot,
// with every capture (slot multiplier x combo) and every consumed ball (x combo). The combo
// starts at 1, rises by one with each capture and drops back to 1 when a ball is lost. In the
// Normal mode every increment also asks the store for experience points (the floor of the
// increment, saturated to 32 bits, so per-frame increments below 1 ask for 0); in the timed
// modes the score raises the mode's stored best score as soon as it passes it (rounded to the
// nearest whole number, halves to even, 2147483647 at the ceiling).
//
// The score is shown in the in-game header with a short counting animation on real time (it
// also runs while the game's time stands still), each gain pops up as a floating text above
// where it was made, and the end-game menu shows the final score and the best score in one
// common size. The component scores only while enabled: from Launch to Reset.
//
// Developer keys, only with the developer aids on: M sets the score (and, in a timed mode, the
// best score) to 0; L held adds a tenth of the score every frame; X held asks for
// floor(experience / 100) + 1000 experience every frame, W held doubles the experience every
// frame; Backspace during a game resets the experience to 0.
//
// Authored fields: {"initialScore": 0, "scoreDeltaPerSecond": 1.0, "scoreDeltaPerBallShot": 1.0,
//   "scoreDeltaPerBallCaptured": 50.0, "scoreDeltaPerCheeseCompleted": 100.0,
//   "scoreTextAnimationTime": 0.3, "scoreGainTextTemplate": "path"}
// Every value is at least 0. The template is a world text (a ShapeRenderer of kind Text) whose
// first child may carry a sprite (a ShapeRenderer); it is cloned for each gain.

#include "gameplay/game/Contracts/ILaunchable.hpp"
#include "gameplay/game/Contracts/IResettable.hpp"
#include "platform/di/IInitializable.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "platform/rx/Rx.hpp"
#include "player_data/user_additional_preferences/Signals/WantToUpdateUserXP.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <string>

namespace engine {
class GameObject;
class ShapeRenderer;
class Text;
class Transform;
}  // namespace engine

namespace Localization {
class ILocalizationManager;
}

namespace Transitions {
class ICurrentMenuStateStream;
}

namespace Velmora::Scripts::TimedMode {
class TimerManagerScript;
}

namespace Velmora::Scripts::UserAdditionalPreferences {
class IUserAdditionalPreferencesController;
}

namespace Velmora::Scripts::Score {

class UsageDescriptionTextScript;

class CurrentScoreScript final : public engine::Component,
                                 public Game::IResettable,
                                 public Game::ILaunchable,
                                 public di::IInitializable,
                                 public rx::IObservable<UserAdditionalPreferences::WantToUpdateUserXP> {
 public:
  using Contracts = di::Interfaces<Game::IResettable, Game::ILaunchable, di::IInitializable,
                                   rx::IObservable<UserAdditionalPreferences::WantToUpdateUserXP>>;

  // The score's ceiling, 2^31.
  static constexpr float kMaxScore = 2147483648.0f;
  // The largest end-game text size; the four end-game texts then share the smallest of theirs.
  static constexpr int32_t kEndGameMaxFontSize = 45;
  // World units of text per point of a floating text's font size.
  static constexpr float kGainTextSizePerFontSize = 0.1f;
  static constexpr double kGainTextSeconds = 0.4;
  static constexpr double kGainSpriteSeconds = 0.3;
  static constexpr float kGainTextRise = 0.4f;
  static constexpr double kComboScaleSeconds = 0.1;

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
  // Capture and completion gains by the authored values (ballCount or one times the capture
  // value, once the completion value).
  void BallCaptured(int32_t ballCount, int32_t multiplier, engine::Transform* origin, bool affectCombo,
                    bool affectedByCombo);
  void BallCaptured(int32_t multiplier, engine::Transform* origin, bool affectCombo, bool affectedByCombo);
  void CheeseCompleted(int32_t multiplier, engine::Transform* origin, bool affectCombo, bool affectedByCombo);
  // A shot: starts the countdown at the first one, hides the usage hint, adds the per-shot score.
  void BallShot();
  // A lost ball: the combo returns to 1.
  void BallLost();

  void Reset() override;
  void Launch() override;
  void Initialize() override;
  // The experience requests, merged with those of the X and W developer keys.
  rx::Subscription Subscribe(rx::ObserverPtr<UserAdditionalPreferences::WantToUpdateUserXP> observer) override;

  // The stored best score of the current special mode: Expert while hoover is on, else Hardcore.
  int32_t GetCurrentModeBestScore() const;
  // Writes it, in the timed modes only.
  void SetCurrentModeBestScore(int32_t value);
  // Moves the printed score toward `target` (real time): at once when `instant`, else over the
  // animation time from where it is; `resetStartAndStop` starts a new animation.
  void UpdateScoreAnimationTowards(float target, bool instant, bool resetStartAndStop);
  std::string GetNumberCurrentScoreStringFormat(double value) const;
  std::string GetNumberSummaryScoreStringFormat(double value) const;

  float ScoreDeltaPerBallCaptured() const { return scoreDeltaPerBallCaptured_; }
  float CurrentlyPrintedScore() const { return currentlyPrintedScore_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool TimedModeOn() const;
  void ClampScore();
  void ShowEndGameScore();
  void ShowBestScores();
  void ShowGainText(float shown, float delta, int32_t multiplier, engine::Transform& origin);
  void RaiseCombo();
  void HideCombo();
  void KillComboTween();
  void CapEndGameTexts(int32_t size);
  void OnDeveloperKeys();
  bool DeveloperAids() const;
  // Sets `text` to the formatted `value` unless it already shows it (`shown` remembers what it
  // shows), so the per-frame refresh formats only when the whole number changes.
  void ShowFormatted(engine::Text& text, double value, double& shown);

  int32_t initialScore_ = 0;
  float scoreDeltaPerSecond_ = 0.0f;
  float scoreDeltaPerBallShot_ = 0.0f;
  float scoreDeltaPerBallCaptured_ = 0.0f;
  float scoreDeltaPerCheeseCompleted_ = 0.0f;
  float scoreTextAnimationTime_ = 0.0f;
  std::string scoreGainTextTemplatePath_;
  engine::GameObject* scoreGainTextTemplate_ = nullptr;

  engine::Text* gameTimedModeScoreText_ = nullptr;
  engine::Text* endGameTimedModeScoreText_ = nullptr;
  engine::Text* endGameTimedModeScoreNameText_ = nullptr;
  engine::Text* gameTimedModeBestScore_ = nullptr;
  engine::Text* endGameTimedModeBestScore_ = nullptr;
  engine::Text* endGameTimedModeBestNameScore_ = nullptr;
  engine::Text* currentComboMultiplierText_ = nullptr;

  TimedMode::TimerManagerScript* timerManagerScript_ = nullptr;
  UsageDescriptionTextScript* usageDescriptionTextScript_ = nullptr;
  UserAdditionalPreferences::IUserAdditionalPreferencesController* store_ = nullptr;
  Transitions::ICurrentMenuStateStream* currentMenuStateStream_ = nullptr;
  Localization::ILocalizationManager* localizationManager_ = nullptr;

  float currentlyPrintedScore_ = std::numeric_limits<float>::lowest();
  float startScoreAnimationValue_ = std::numeric_limits<float>::lowest();
  double startScoreAnimationTime_ = 0.0;
  double stopScoreAnimationTime_ = 0.0;
  // What the in-game and end-game score texts show (NaN: not known).
  double printedShown_ = std::numeric_limits<double>::quiet_NaN();
  double endGameShown_ = std::numeric_limits<double>::quiet_NaN();

  rx::Subject<UserAdditionalPreferences::WantToUpdateUserXP> wantToUpdateUserXP_;
  rx::CompositeDisposable subscriptions_;
  engine::Tween comboTween_;
};

}  // namespace Velmora::Scripts::Score
