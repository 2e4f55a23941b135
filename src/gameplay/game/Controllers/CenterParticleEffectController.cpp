/*
 * Compares the shooter's ball count with the last one seen on every frame and rescales a tree of
 * particle systems when it differs. The authored sizes are recorded before the frame subscription
 * starts, and Follow scales from them and not from the current sizes, so successive changes do not
 * compound.
 */
#include "gameplay/game/Controllers/CenterParticleEffectController.hpp"

#include "gameplay/shooting/ShootBallScript.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/media/ParticleSystem.hpp"
#include "platform/rx/Rx.hpp"

namespace Velmora::Scripts::Game {

namespace {

// Appends the object's own systems, then recurses into its children, at any depth.
void CollectSystems(engine::GameObject& object, std::vector<std::pair<engine::ParticleSystem*, float>>& out) {
  for (std::size_t i = 0; i < object.ComponentCount(); ++i)
    if (auto* system = dynamic_cast<engine::ParticleSystem*>(&object.ComponentAt(i)))
      out.emplace_back(system, system->startSize);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectSystems(object.Child(i), out);
}

}  // namespace

void CenterParticleEffectController::Inject(di::Injector& in) {
  in(centerShootParticleSystem_, kCenterEffectId);
  in(shootBallScript_);
}

void CenterParticleEffectController::InitializeController() {
  CollectSystems(*centerShootParticleSystem_, initialParticleSystemSize_);
  Disposable.Add(rx::EveryUpdate().Subscribe([this](int64_t) { Follow(); }));
}

void CenterParticleEffectController::Follow() {
  const int32_t left = shootBallScript_->CurrentBallsLeftCount();
  // The remembered count starts at 0, so a count of 0 in the first frame leaves the authored sizes
  // untouched.
  if (left == previousBallLeftCount_) return;
  previousBallLeftCount_ = left;
  // At least one ball per game is guaranteed by the shooter's authored data.
  const float ratio = static_cast<float>(left) / static_cast<float>(shootBallScript_->InitialMaxBalls());
  // An authored size of 2 with 3 of 12 balls left becomes 0.5.
  for (auto& [system, size] : initialParticleSystemSize_) system->startSize = size * ratio;
}

}  // namespace Velmora::Scripts::Game
