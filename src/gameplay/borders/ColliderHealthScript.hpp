#pragma once
// A border of the board: each ball that hits it narrows it, and after `hitLimit` hits it gives
// way (its collider goes off and it shrinks to nothing), so balls pass as if it were not there.
// It grows back along its length, at full width, at every game start and when a hexagon it
// belongs to is completed (Launch); a hit during the regrow narrows it as any other. A ball
// reported against it after it gave way in the same physics step takes back the motion it had
// before the contact. It hears the contacts of its border collider, wherever that collider is.
//
// Authored fields (object paths as engine/AuthoredPath.hpp reads them):
//   {"borderCollider": "path", "borderTransform": "path", "hitParticleTemplate": "path",
//    "initialWidth": 0.2, "widthMultiplier": 0.7, "hitLimit": 3, "nextCollider": "path"}
// The border collider's object may carry a ParticleSystem, played while the border stands. The
// hit effect is a clone of the template at the contact point; the template must end by itself.

#include "gameplay/game/Contracts/ILaunchable.hpp"
#include "gameplay/game/Contracts/IResettable.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/rx/Disposable.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace Velmora::Scripts::Borders {

class ColliderHealthScript final : public engine::Component, public Game::ILaunchable, public Game::IResettable {
 public:
  using Contracts = di::Interfaces<Game::ILaunchable, Game::IResettable>;

  static constexpr double kRegrowSeconds = 0.25;

  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "Velmora::Scripts::Borders::ColliderHealthScript"; }

  // Full width, no hits, collider on; the border grows back along its length.
  void Launch() override;
  // A border keeps its wear after a game until the next launch.
  void Reset() override {}

  int32_t HitCount() const { return hitCount; }
  engine::Collider* BorderCollider() const { return borderCollider; }
  // The border's visual; consumed balls fly to its position.
  engine::GameObject* BorderTransform() const { return borderTransform; }
  ColliderHealthScript* NextCollider() const { return nextCollider; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::GameObject* Resolve(const std::string& path, const char* field) const;
  void OnBorderHit(const engine::Collision& collision);

  std::string borderColliderPath_, borderTransformPath_, hitParticleTemplatePath_, nextColliderPath_;
  engine::Collider* borderCollider = nullptr;
  engine::GameObject* borderTransform = nullptr;
  engine::GameObject* hitParticleTemplate = nullptr;
  ColliderHealthScript* nextCollider = nullptr;
  float initialWidth = 1.0f;
  float widthMultiplier = 1.0f;
  int32_t hitLimit = 1;
  int32_t hitCount = 0;
  float initialXScale = 1.0f;
  rx::Subscription hits_;
  engine::Tween regrow_;
};

}  // namespace Velmora::Scripts::Borders
