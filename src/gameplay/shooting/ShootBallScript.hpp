#pragma once
// The shooter: every press on the "Tap" area fires one ball in the turret's direction while the
// in-game menu is fully shown, no popup is open and balls are left. Each ball is watched from
// its shot until it is handled (it enters a trigger: a suction zone or a capture slot) or lost
// (its lifetime runs out or it leaves the screen); either way the in-flight count drops exactly
// once. When no ball is left and none is in flight, or the countdown reaches 0, the shooter
// offers the one second chance of the game or ends it.
//
// Authored fields: {"ballTemplate": "path", "shootRotationTransform": "path", "forceImpulse": 8.0,
//   "ballMaxLifeTime": 6.0, "ballExplosionParticleSystem": "path",
//   "ballHitSomethingParticleSystem": "path", "muzzleShootParticleSystem": "path",
//   "gameCamera": "path", "initialMaxBalls": 20, "cameraAudioSource": "path",
//   "centerVortexParticleSystem": "path", "rewardedIncreaseBallParticleSystem": "path",
//   "ballsLeftTextMesh": "path"}
// Paths follow engine::AuthoredPath. The ball template, the turret, the camera and the text
// (a ShapeRenderer) are required; an effect or audio field left out means no such effect. The
// ball template is kept inactive in the scene and must carry a Rigidbody, a collider, an
// AudioSource and an ExposeLastVelocityScript; each shot is an active clone of it. The scene
// refuses a turret speed, ball count, impulse or lifetime that cannot make a game: at least one
// ball, an impulse above 0 that keeps the ball below the physics speed limit, a lifetime above 0.
//
// Collaborators: the button bound "Tap", the audio source bound "Game/GameEventAudioSource",
// the game logic manager, the score and countdown components, the settings object, the sound
// and game-mode stores, the popup machine, the rewarded results and the menu state.
//
// Where the rules are stricter than a plain reading of the flow, so that a game always ends once:
// - the end comes once per level load (the game logic manager refuses a second one) and the
//   "GameOver" sound plays five frames after that end, unless the next level load comes first;
// - the two-second wait before the second chance also checks that no ball is in flight, and a
//   reset cancels it;
// - a rewarded result counts only while the second chance is being handled, and only once; one
//   still waiting for the return to the board is dropped at a reset;
// - the refill's vortex tween is killed at a reset and at a launch;
// - a ball that was handled by a trigger but never parked in a slot (it left the suction zone)
//   is destroyed silently when it leaves the screen or outlives its lifetime; it was counted
//   already;
// - no shot is fired between games.

#include "gameplay/game/Contracts/ILaunchable.hpp"
#include "gameplay/game/Contracts/IResettable.hpp"
#include "platform/di/IInitializable.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/rx/Disposable.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/popups/Entities/PopupState.hpp"
#include "screen_flow/transitions/Models/MenuState.hpp"
#include "screen_flow/velmora_popups/Entities/PopupType.hpp"
#include "services/ads/Models/AdinCubeRewardedResult.hpp"
#include "services/velmora_ads/Models/RewardedAdSourceType.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Button;
class Camera;
class Collider;
class GameObject;
class ParticleSystem;
class ShapeRenderer;
class Transform;
}  // namespace engine

namespace Popups {
template <typename T>
class IPopupController;
}
namespace AdinCube {
template <typename TSourceInfo>
class IAdinCubeRewardedResultStream;
}
namespace Transitions {
class ICurrentMenuStateStream;
}
namespace User {
class IUserAccountAndPreferencesController;
}
namespace Velmora::Scripts::UserAdditionalPreferences {
class IUserAdditionalPreferencesController;
}
namespace Velmora::Scripts::Game {
class GameLogicManager;
struct GameSpecificSettings;
}  // namespace Velmora::Scripts::Game
namespace Velmora::Scripts::Score {
class CurrentScoreScript;
}
namespace Velmora::Scripts::TimedMode {
class TimerManagerScript;
}

namespace Velmora::Scripts::Shooting {

// The request to offer the second chance of a game.
struct WantToAskForRewardedDueToSecondChance {
  friend bool operator==(const WantToAskForRewardedDueToSecondChance&,
                         const WantToAskForRewardedDueToSecondChance&) = default;
};

class ShootBallScript final : public engine::Component,
                              public Game::IResettable,
                              public Game::ILaunchable,
                              public di::IInitializable,
                              public rx::IObservable<WantToAskForRewardedDueToSecondChance> {
 public:
  using Contracts = di::Interfaces<Game::IResettable, Game::ILaunchable, di::IInitializable,
                                   rx::IObservable<WantToAskForRewardedDueToSecondChance>>;
  using RewardedResult = AdinCube::AdinCubeRewardedResult<Ad::RewardedAdSourceType>;

  // Second chances allowed per game.
  static constexpr int32_t GET_SECOND_CHANCE_MAX_COUNT = 1;
  // Game seconds between the last ball coming to rest and the second chance (or the end).
  static constexpr double kEndWaitSeconds = 2.0;
  // Frames between the end of a game and its "GameOver" sound.
  static constexpr int64_t kGameOverDelayFrames = 5;
  // The refill's vortex: its starting scale and how long it shrinks to nothing.
  static constexpr float kVortexStartScale = 7.0f;
  static constexpr double kVortexSeconds = 1.5;

  ShootBallScript();
  ~ShootBallScript() override;

  void ReadFields(const nlohmann::json& fields);
  void Inject(di::Injector& in);
  std::string TypeName() const override { return "Velmora::Scripts::Shooting::ShootBallScript"; }

  // Fires one ball when the guards pass.
  void TryToShoot();
  // A ball entered its first trigger: one less in flight.
  void BallHandled();
  // Forgets a ball shot in this game and destroys it (a consumed ball at the end of its flight).
  void DestroyBall(engine::GameObject& ball);
  // Adds `n` balls to shoot (a refund or a second chance) and shows the new count.
  void IncrementBallsLeft(int32_t n = 1);
  // Ends the game (once per level load) and plays "GameOver" five frames later.
  void PlayLoseSoundAndEndGame();

  void Reset() override;
  void Launch() override;
  void Initialize() override;
  rx::Subscription Subscribe(rx::ObserverPtr<WantToAskForRewardedDueToSecondChance> observer) override;

  int32_t CurrentBallsLeftCount() const { return currentBallsLeftCount_; }
  int32_t InitialMaxBalls() const { return initialMaxBalls_; }
  float ForceImpulse() const { return forceImpulse_; }
  float BallMaxLifeTime() const { return ballMaxLifeTime_; }
  // The transform whose rotation gives the shot direction (the turret).
  engine::Transform* ShootRotationTransform() const { return shootRotationTransform_; }
  // Balls in flight: shots minus balls handled or lost.
  rx::ReactiveProperty<int32_t>& ShootedBallCount() { return shootedBallCount_; }
  // One value per lost ball.
  rx::Observable<rx::Unit> BallLost() { return ballLost_.AsObservable(); }
  // The balls shot in this game and not yet lost or destroyed.
  const std::vector<engine::GameObject*>& LaunchedBalls() const { return launchedBalls_; }
  // Second chances asked for in this game, and whether one is being offered or paid.
  int32_t SecondChanceCount() const { return getSecondChanceCount_; }
  bool HandlingSecondChance() const { return handlingSecondChance_; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  // One ball of the launched list and its watches.
  struct Shot;

  void ResolveAuthored();
  void OnInFlightCount(int32_t count);
  void OnSecondsLeft(int32_t seconds);
  void OnPopupState(const ::Popups::PopupState<Popups::PopupType>& state);
  void OnRewardedResult(const RewardedResult& result);
  void DeliverRewardedResult(const RewardedResult& result);
  void OfferSecondChance();
  void OnFirstTrigger(Shot& shot);
  void OnRebound(Shot& shot, const engine::Collision& collision);
  void LoseBall(std::size_t index);
  // Forgets shot `index` and its ball in the launched list.
  void RemoveShot(std::size_t index);
  bool IsOffScreen(const engine::GameObject& ball) const;
  bool SoundEffectsOn() const;
  void PlayOn(engine::AudioSource* source, const std::string& clip, bool restart) const;
  void ShowBallsLeft();
  void CancelPendingWork();

  // Authored.
  std::string ballTemplatePath_, shootRotationTransformPath_, ballExplosionPath_, ballHitPath_, muzzlePath_,
      gameCameraPath_, cameraAudioSourcePath_, vortexPath_, rewardedIncreasePath_, ballsLeftTextPath_;
  bool hasBallExplosion_ = false, hasBallHit_ = false, hasMuzzle_ = false, hasCameraAudio_ = false, hasVortex_ = false,
       hasRewardedIncrease_ = false;
  int32_t initialMaxBalls_ = 0;
  float forceImpulse_ = 0.0f;
  float ballMaxLifeTime_ = 0.0f;

  // Resolved from the authored paths.
  engine::GameObject* ballTemplate_ = nullptr;
  engine::Transform* shootRotationTransform_ = nullptr;
  engine::GameObject* ballExplosionParticleSystem_ = nullptr;
  engine::GameObject* ballHitSomethingParticleSystem_ = nullptr;
  engine::ParticleSystem* muzzleShootParticleSystem_ = nullptr;
  engine::Camera* gameCamera_ = nullptr;
  engine::AudioSource* cameraAudioSource_ = nullptr;
  engine::ParticleSystem* centerVortexParticleSystem_ = nullptr;
  engine::ParticleSystem* rewardedIncreaseBallParticleSystem_ = nullptr;
  engine::ShapeRenderer* ballsLeftTextMesh_ = nullptr;

  // Injected.
  engine::Button* tapToShootButton_ = nullptr;
  engine::AudioSource* gameEventAudioSource_ = nullptr;
  Game::GameLogicManager* gameLogicManager_ = nullptr;
  Score::CurrentScoreScript* currentScoreScript_ = nullptr;
  TimedMode::TimerManagerScript* timerManagerScript_ = nullptr;
  const Game::GameSpecificSettings* settings_ = nullptr;
  ::User::IUserAccountAndPreferencesController* userPreferences_ = nullptr;
  UserAdditionalPreferences::IUserAdditionalPreferencesController* gameModes_ = nullptr;
  ::Popups::IPopupController<Popups::PopupType>* popupController_ = nullptr;
  rx::IObservable<::Popups::PopupState<Popups::PopupType>>* popupStates_ = nullptr;
  AdinCube::IAdinCubeRewardedResultStream<Ad::RewardedAdSourceType>* rewardedResults_ = nullptr;
  Transitions::ICurrentMenuStateStream* menuStateStream_ = nullptr;

  // Game state.
  int32_t currentBallsLeftCount_ = 0;
  rx::ReactiveProperty<int32_t> shootedBallCount_{0};
  int32_t getSecondChanceCount_ = 0;
  bool handlingSecondChance_ = false;
  bool consumeReset_ = false;
  Transitions::MenuState menuState_;
  rx::Subject<WantToAskForRewardedDueToSecondChance> getSecondChanceSubject_;
  rx::Subject<rx::Unit> resetSubject_;
  rx::Subject<rx::Unit> ballLost_;
  std::vector<engine::GameObject*> launchedBalls_;
  // The same balls, in the same order, with their watches.
  std::vector<std::unique_ptr<Shot>> shots_;

  // Pending work, each ended by a reset.
  rx::Subscription endWait_;
  rx::Subscription gameOverDelay_;
  rx::Subscription pendingRewarded_;
  engine::Tween vortexTween_;

  rx::CompositeDisposable subscriptions_;
};

}  // namespace Velmora::Scripts::Shooting
