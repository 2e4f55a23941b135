#include "gameplay/GameplayComponents.hpp"

#include "gameplay/borders/ColliderHealthScript.hpp"
#include "gameplay/borders/ExposeLastVelocityScript.hpp"
#include "gameplay/score/CurrentScoreScript.hpp"
#include "gameplay/score/UsageDescriptionTextScript.hpp"
#include "gameplay/timed_mode/TimerManagerScript.hpp"

namespace Velmora::Scripts::Game {

void RegisterComponents(engine::ComponentRegistry& registry) {
  registry.Register<Borders::ColliderHealthScript>("Velmora.ColliderHealthScript");
  registry.Register<Borders::ExposeLastVelocityScript>("Velmora.ExposeLastVelocityScript");
  registry.Register<Score::CurrentScoreScript>("Velmora.CurrentScoreScript");
  registry.Register<Score::UsageDescriptionTextScript>("Velmora.UsageDescriptionTextScript");
  registry.Register<TimedMode::TimerManagerScript>("Velmora.TimerManagerScript");
}

}  // namespace Velmora::Scripts::Game
