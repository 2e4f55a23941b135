#include "gameplay/GameplayComponents.hpp"

#include "gameplay/borders/ColliderHealthScript.hpp"
#include "gameplay/borders/ExposeLastVelocityScript.hpp"
#include "gameplay/hexagons/AreaExposer.hpp"
#include "gameplay/hexagons/AreaMultiplierTextManager.hpp"
#include "gameplay/hexagons/CheeseRotationScript.hpp"
#include "gameplay/hexagons/CheeseScript.hpp"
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
  registry.Register<Hexagons::AreaExposer>("Velmora.AreaExposer");
  registry.Register<Hexagons::CheeseScript>("Velmora.CheeseScript");
  registry.Register<Hexagons::CheeseRotationScript>("Velmora.CheeseRotationScript");
  registry.Register<Hexagons::AreaMultiplierTextManager>("Velmora.AreaMultiplierTextManager");
}

}  // namespace Velmora::Scripts::Game
