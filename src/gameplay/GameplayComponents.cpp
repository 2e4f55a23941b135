#include "gameplay/GameplayComponents.hpp"

#include "gameplay/borders/ColliderHealthScript.hpp"
#include "gameplay/borders/ExposeLastVelocityScript.hpp"
#include "gameplay/shooting/ShootBallScript.hpp"
#include "gameplay/shooting/ShootRotationScript.hpp"

namespace Velmora::Scripts::Game {

void RegisterComponents(engine::ComponentRegistry& registry) {
  registry.Register<Borders::ColliderHealthScript>("Velmora.ColliderHealthScript");
  registry.Register<Borders::ExposeLastVelocityScript>("Velmora.ExposeLastVelocityScript");
  registry.Register<Shooting::ShootBallScript>("Velmora.ShootBallScript");
  registry.Register<Shooting::ShootRotationScript>("Velmora.ShootRotationScript");
}

}  // namespace Velmora::Scripts::Game
