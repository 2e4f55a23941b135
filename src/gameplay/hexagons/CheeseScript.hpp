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

#include "contracts/hexagons/Signals/BallCaptured.hpp"
#include "contracts/hexagons/Signals/CheeseCompleted.hpp"
#include "gameplay/game/Contracts/ILaunchable.hpp"
#include "gameplay/game/Contracts/IResettable.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/Component.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "platform/rx/Rx.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <vector>

namespace Velmora::Scripts::Borders {
class ColliderHealthScript;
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
  // timed modes) and sets the hexagon up again.
  void ConsumeAndReset(bool repopWall, const std::vector<Borders::ColliderHealthScript*>& borders);

  // The six slots, in the order 0, 60, 120, 180, 240, 360 degrees.
  const std::array<AreaExposer*, 6>& Areas() const { return areas_; }
  const std::vector<CheeseScript*>& Neighbours() const { return neighbours_; }
  const std::vector<Borders::ColliderHealthScript*>& BordersToRepop() const { return bordersToRepop_; }
  // Slot i closed; notified on every change.
  rx::ReactiveProperty<std::array<bool, 6>> CheeseCapturedState;

 private:
  std::array<AreaExposer*, 6> areas_{};
  std::vector<CheeseScript*> neighbours_;
  std::vector<Borders::ColliderHealthScript*> bordersToRepop_;
};

}  // namespace Velmora::Scripts::Hexagons
