#include "gameplay/GameplayComponents.hpp"

#include "gameplay/borders/ColliderHealthScript.hpp"
#include "gameplay/borders/ExposeLastVelocityScript.hpp"

namespace Velmora::Scripts::Game {

void RegisterComponents(engine::ComponentRegistry& registry) {
  registry.Register<Borders::ColliderHealthScript>("Velmora.ColliderHealthScript");
  registry.Register<Borders::ExposeLastVelocityScript>("Velmora.ExposeLastVelocityScript");
}

}  // namespace Velmora::Scripts::Game
