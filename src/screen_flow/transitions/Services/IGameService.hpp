#pragma once
// The game's result service: the result of the game that has just ended on a level.

#include "core/configuration/Models/ILevelConfiguration.hpp"
#include "screen_flow/transitions/Models/EndGameResult.hpp"

namespace Transitions {

template <typename TLevelConfigData, typename TLevelResultData>
class IGameService {
 public:
  virtual ~IGameService() = default;
  virtual EndGameResult<TLevelConfigData, TLevelResultData> ComputeGameResult(
      const Configuration::LevelConfigurationPtr<TLevelConfigData>& currentLevel) = 0;
};

}  // namespace Transitions
