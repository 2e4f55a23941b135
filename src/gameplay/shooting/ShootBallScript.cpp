// PLACEHOLDER of the board base branch, replaced as a whole by the shooter work; never lands.
#include "gameplay/shooting/ShootBallScript.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"

#include <algorithm>

namespace Velmora::Scripts::Shooting {

ShootBallScript::ShootBallScript() = default;
ShootBallScript::~ShootBallScript() = default;

void ShootBallScript::ReadFields(const nlohmann::json&) {}
void ShootBallScript::Inject(di::Injector&) {}
void ShootBallScript::TryToShoot() {}
void ShootBallScript::BallHandled() { shootedBallCount_.SetValue(shootedBallCount_.Value() - 1); }

void ShootBallScript::DestroyBall(engine::GameObject& ball) {
  launchedBalls_.erase(std::remove(launchedBalls_.begin(), launchedBalls_.end(), &ball), launchedBalls_.end());
  runtime().Destroy(ball);
}

void ShootBallScript::IncrementBallsLeft(int32_t n) { currentBallsLeftCount_ += n; }
void ShootBallScript::Reset() {}
void ShootBallScript::Launch() { currentBallsLeftCount_ = initialMaxBalls_; }
void ShootBallScript::Initialize() {}

rx::Subscription ShootBallScript::Subscribe(rx::ObserverPtr<WantToAskForRewardedDueToSecondChance> observer) {
  return rx::Never<WantToAskForRewardedDueToSecondChance>().Subscribe(std::move(observer));
}

}  // namespace Velmora::Scripts::Shooting
