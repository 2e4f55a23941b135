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

#include "gameplay/game/Contracts/ILaunchable.hpp"
#include "gameplay/game/Contracts/IResettable.hpp"
#include "platform/di/IInitializable.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/Component.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "platform/rx/Rx.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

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

  void Reset() override;
  void Launch() override;
  void Initialize() override;
  rx::Subscription Subscribe(rx::ObserverPtr<WantToAskForRewardedDueToSecondChance> observer) override;

  int32_t CurrentBallsLeftCount() const { return currentBallsLeftCount_; }
  int32_t InitialMaxBalls() const { return initialMaxBalls_; }
  float ForceImpulse() const { return forceImpulse_; }
  // The transform whose rotation gives the shot direction (the turret).
  engine::Transform* ShootRotationTransform() const { return shootRotationTransform_; }
  // Balls in flight: shots minus balls handled or lost.
  rx::ReactiveProperty<int32_t>& ShootedBallCount() { return shootedBallCount_; }
  // One value per lost ball.
  rx::Observable<rx::Unit> BallLost() { return ballLost_.AsObservable(); }
  // The balls shot in this game and not yet lost or destroyed.
  const std::vector<engine::GameObject*>& LaunchedBalls() const { return launchedBalls_; }

 private:
  int32_t initialMaxBalls_ = 0;
  int32_t currentBallsLeftCount_ = 0;
  float forceImpulse_ = 0.0f;
  engine::Transform* shootRotationTransform_ = nullptr;
  rx::ReactiveProperty<int32_t> shootedBallCount_{0};
  rx::Subject<rx::Unit> ballLost_;
  std::vector<engine::GameObject*> launchedBalls_;
};

}  // namespace Velmora::Scripts::Shooting
