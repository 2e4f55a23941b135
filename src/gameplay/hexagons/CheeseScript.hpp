#pragma once
// A spinning hexagon with six capture slots. A ball entering an open slot closes it and is
// parked there, turning with the hexagon, and scores the slot's multiplier x the combo; a ball
// entering a closed slot is a bonus ball. Six regular balls complete the hexagon: its balls and
// its neighbours' are consumed (each pays once more), fly away and vanish, the borders regrow,
// and the hexagons are set up again. With suction (hoover) on, a ball in an open slot's suction
// zone is pulled into the slot.
//
// Authored fields (object paths relative to this object): {"areas": ["Area0", "Area60",
//   "Area120", "Area180", "Area240", "Area360"], "neighbours": ["/Board/Hex2", ...],
//   "bordersToRepop": ["/Board/Borders/B0", ...], "completionEffect": "path",
//   "ballCapturedEffect": "path", "cameraAudioSource": "path"}
// Exactly six areas, each a different AreaExposer with all its parts; at least six borders
// (regular ball i flies to border i, bonus ball j to border j mod 2); neighbours other than the
// hexagon itself, each named once. The completion effect carries a ShapeRenderer (on itself or
// below), the audio source is an AudioSource, and the scene names the physics layer
// "BallCaptured" that trapped balls are put on. Any of these wrong stops the scene load.
//
// A slot ignores a ball that is inactive, going away, already held by this hexagon or on the
// captured layer, so a ball that two slot triggers report in one step is captured once. A reset
// or launch from the game stops the wall, flash and flight animations of the previous game (a
// ball whose flight was stopped is left to the shooter's reset); the set-up that ends a
// consumption keeps its own flights and flash running. The "RestoreRopes" sound 0.3 s after a
// consumption is never cancelled.

#include "contracts/hexagons/Signals/BallCaptured.hpp"
#include "contracts/hexagons/Signals/CheeseCompleted.hpp"
#include "gameplay/game/Contracts/ILaunchable.hpp"
#include "gameplay/game/Contracts/IResettable.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/physics/Rigidbody.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "platform/rx/Rx.hpp"

#include <nlohmann/json.hpp>

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Collider;
class GameObject;
class ShapeRenderer;
}  // namespace engine

namespace User {
class IUserAccountAndPreferencesController;
}

namespace Velmora::Scripts::Borders {
class ColliderHealthScript;
}
namespace Velmora::Scripts::Score {
class CurrentScoreScript;
}
namespace Velmora::Scripts::Shooting {
class ShootBallScript;
}
namespace Velmora::Scripts::UserAdditionalPreferences {
class IUserAdditionalPreferencesController;
}
namespace Velmora::Scripts::Game {
struct GameSpecificSettings;
}

namespace Velmora::Scripts::Hexagons {

class AreaExposer;

class CheeseScript final : public engine::Component,
                           public Game::IResettable,
                           public Game::ILaunchable,
                           public rx::IObservable<BallCaptured>,
                           public rx::IObservable<CheeseCompleted> {
 public:
  using Contracts = di::Interfaces<Game::IResettable, Game::ILaunchable, rx::IObservable<BallCaptured>,
                                   rx::IObservable<CheeseCompleted>>;

  static constexpr std::size_t kAreaCount = 6;
  static constexpr std::size_t kMinBordersToRepop = 6;
  // Velocity of a pulled ball per unit of distance to its slot's centre.
  static constexpr float kSuctionStrength = 15.0f;
  static constexpr double kConsumeSeconds = 0.3;
  static constexpr double kRestoreRopesDelaySeconds = 0.3;
  static constexpr double kWallCloseSeconds = 0.1;
  static constexpr double kFlashSeconds = 0.2;
  static constexpr const char* kCapturedLayerName = "BallCaptured";

  CheeseScript();
  ~CheeseScript() override;

  void ReadFields(const nlohmann::json& fields);
  void Inject(di::Injector& in);
  std::string TypeName() const override { return "Velmora::Scripts::Hexagons::CheeseScript"; }

  void Reset() override;
  void Launch() override;
  rx::Subscription Subscribe(rx::ObserverPtr<BallCaptured> observer) override;
  rx::Subscription Subscribe(rx::ObserverPtr<CheeseCompleted> observer) override;

  // Pays and consumes this hexagon's balls, sends them to `borders` (or into the turret in the
  // timed modes) and sets the hexagon up again. Outside the timed modes `borders` needs an
  // entry for every regular ball held (std::invalid_argument otherwise, before anything
  // changes).
  void ConsumeAndReset(bool repopWall, const std::vector<Borders::ColliderHealthScript*>& borders);

  // The six slots, in the order 0, 60, 120, 180, 240, 360 degrees.
  const std::array<AreaExposer*, 6>& Areas() const { return areas_; }
  const std::vector<CheeseScript*>& Neighbours() const { return neighbours_; }
  const std::vector<Borders::ColliderHealthScript*>& BordersToRepop() const { return bordersToRepop_; }
  // Slot i closed; notified on every change.
  rx::ReactiveProperty<std::array<bool, 6>> CheeseCapturedState;

  // The balls held in this set-up: the regular ones in capture order, then the bonus ones.
  const std::vector<engine::GameObject*>& BallsCaptured() const { return ballsCaptured_; }
  const std::vector<engine::GameObject*>& BonusBallsCaptured() const { return bonusBallsCaptured_; }
  // Balls slot `slot` took in this set-up (its first and its bonus balls).
  int32_t CapturedCount(std::size_t slot) const { return capturedIndex_.at(slot); }

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  // A body in an open slot's suction zone, pulled before each physics step.
  struct Pull {
    engine::Handle<engine::Rigidbody> body;
    std::size_t slot = 0;
  };

  // Resolves and checks every object field (once); see the top for what is refused.
  void ResolveAuthored();
  // Empties the lists and sets every slot open again; no animation is touched.
  void ResetState(bool emptyBonusBalls);
  void SetUp();
  // Stops the animations of the previous game (a reset or launch from the game logic).
  void StopAnimations();
  void OnSuctionZoneEntered(std::size_t slot, engine::Collider& other);
  void OnSlotEntered(std::size_t slot, engine::Collider& other);
  void ShowCaptureEffect(const AreaExposer& area);
  void CloseWallVisibly(std::size_t slot);
  void Complete();
  void Fly(engine::GameObject& ball, const glm::vec3& target, std::vector<Borders::ColliderHealthScript*> launchAtEnd);
  void Flash();
  void PlaySound(const std::string& clip);
  bool Holds(const engine::GameObject& ball) const;
  bool SoundEffectsOn() const;
  bool TimedModeOn() const;
  bool HooverOn() const;

  std::vector<std::string> areaPaths_, neighbourPaths_, borderPaths_;
  std::string completionEffectPath_, ballCapturedEffectPath_, cameraAudioSourcePath_;
  bool resolved_ = false;

  std::array<AreaExposer*, 6> areas_{};
  std::vector<CheeseScript*> neighbours_;
  std::vector<Borders::ColliderHealthScript*> bordersToRepop_;
  engine::GameObject* completionEffect_ = nullptr;
  engine::ShapeRenderer* completionRenderer_ = nullptr;
  engine::GameObject* ballCapturedEffect_ = nullptr;
  engine::AudioSource* cameraAudioSource_ = nullptr;
  int32_t capturedLayer_ = -1;

  Score::CurrentScoreScript* score_ = nullptr;
  Shooting::ShootBallScript* shooter_ = nullptr;
  ::User::IUserAccountAndPreferencesController* account_ = nullptr;
  UserAdditionalPreferences::IUserAdditionalPreferencesController* modes_ = nullptr;
  const Game::GameSpecificSettings* settings_ = nullptr;

  // The watches on the slots' triggers live as long as the hexagon; they act once the hexagon
  // has been set up.
  std::array<rx::Subscription, 6> captureWatches_;
  std::array<rx::Subscription, 6> suctionWatches_;
  bool setUp_ = false;

  std::vector<engine::GameObject*> ballsCaptured_;
  std::vector<engine::GameObject*> bonusBallsCaptured_;
  // Per slot (and so per capture trigger): the balls it took in this set-up.
  std::array<int32_t, 6> capturedIndex_{};
  std::vector<Pull> pulls_;

  std::array<engine::Tween, 6> wallCloses_;
  engine::Tween flashFade_, flashScale_;
  std::vector<engine::Tween> flights_;

  rx::Subject<BallCaptured> ballCaptured_;
  rx::Subject<CheeseCompleted> cheeseCompleted_;
};

}  // namespace Velmora::Scripts::Hexagons
