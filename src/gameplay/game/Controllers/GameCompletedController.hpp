#pragma once
// Holds the game-completed stream, so that the stream is made with the game feature; it reacts
// to nothing itself.

#include "core/configuration/Models/LevelDataTypes.hpp"
#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "screen_flow/transitions/Streams/LevelFlowContracts.hpp"

namespace Velmora::Scripts::Game {

class GameCompletedController final : public Common::Injection::AbstractController {
 public:
  void Inject(di::Injector& in) { in(gameCompletedStream_); }

 protected:
  void InitializeController() override {}

 private:
  Transitions::IGameCompletedStream<Configuration::GameLevelConfigData, Configuration::GameLevelResultData>*
      gameCompletedStream_ = nullptr;
};

}  // namespace Velmora::Scripts::Game
