/*
 * Carries a game from a level load to its end. A load that arrives in mid-game restarts the board
 * without publishing an end. EndGame keeps the score that ComputeGameResult reads later, and
 * gameRunning_ lets one end through for each launch.
 */
#include "gameplay/game/Services/GameLogicManager.hpp"

#include "core/utils/SaturatingMath.hpp"
#include "gameplay/game/Contracts/ILaunchable.hpp"
#include "gameplay/game/Contracts/IResettable.hpp"
#include "gameplay/score/CurrentScoreScript.hpp"
#include "platform/log/Log.hpp"

#include <cmath>
#include <cstdint>

namespace Velmora::Scripts::Game {

void GameLogicManager::Inject(di::Injector& in) {
  in(resettables_);
  in(launchables_);
  in(loadGameLevelStream_);
  in(currentScoreScript_);
}

void GameLogicManager::Initialize() {
  disposable_.Add(rx::Observable<Loaded>(*loadGameLevelStream_).Subscribe([this](const Loaded& loaded) {
    previousLoadedLevelData_ = loaded;
    Reset();
    Launch();
  }));
  Reset();
}

void GameLogicManager::Dispose() { disposable_.Dispose(); }

void GameLogicManager::Reset() {
  for (IResettable* resettable : resettables_) resettable->Reset();
}

void GameLogicManager::Launch() {
  previousFinishScore_ = 0.0f;
  gameRunning_ = true;
  for (ILaunchable* launchable : launchables_) launchable->Launch();
}

void GameLogicManager::EndGame() {
  if (!gameRunning_) {
    logging::Debug("GameLogicManager: the game of this level load has ended already; this end is ignored");
    return;
  }
  // Cleared before the resets and the publication, so an EndGame called from inside either of them
  // stops at the check above.
  gameRunning_ = false;
  // Kept before the resets, which do not change the score.
  previousFinishScore_ = currentScoreScript_->CurrentScore;
  Reset();
  // Published last: a subscriber that asks for the result at once gets the kept score.
  endGameSubject_.OnNext(rx::Unit{});
}

rx::Subscription GameLogicManager::Subscribe(rx::ObserverPtr<rx::Unit> observer) {
  return endGameSubject_.Subscribe(std::move(observer));
}

GameLogicManager::Result GameLogicManager::ComputeGameResult(const Level&) {
  // Floored, not truncated: 12.7 gives 12 and -0.5 gives -1. The result also carries the unrounded
  // score.
  const int32_t score = Common::Utils::ClampTo<int32_t>(std::floor(previousFinishScore_));
  return Result(Transitions::UserLevelStatus::Lose, previousLoadedLevelData_.LevelConfiguration, previousFinishScore_,
                score);
}

}  // namespace Velmora::Scripts::Game
