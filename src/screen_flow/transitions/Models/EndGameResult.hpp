#pragma once
// The result of one finished game: the level that was played, how it ended, the game's own
// result data (what the save keeps, through the save service) and the score.
// Note the constructor's order: status first, then the level.

#include "contracts/transitions/Models/UserLevelStatus.hpp"
#include "core/configuration/Models/ILevelConfiguration.hpp"

#include <cstdint>
#include <utility>

namespace Transitions {

template <typename TLevelConfigData, typename TLevelResultData>
struct EndGameResult {
  Configuration::LevelConfigurationPtr<TLevelConfigData> CompletedLevel;
  Transitions::UserLevelStatus UserLevelStatus = Transitions::UserLevelStatus::Lose;
  TLevelResultData ResultData{};
  int32_t Score = 0;

  EndGameResult() = default;
  EndGameResult(Transitions::UserLevelStatus userLevelStatus,
                Configuration::LevelConfigurationPtr<TLevelConfigData> completedLevel, TLevelResultData resultData,
                int32_t score)
      : CompletedLevel(std::move(completedLevel)),
        UserLevelStatus(userLevelStatus),
        ResultData(std::move(resultData)),
        Score(score) {}
};

}  // namespace Transitions
