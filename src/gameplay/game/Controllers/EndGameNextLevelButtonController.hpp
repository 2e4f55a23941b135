#pragma once
// The end-game menu's next-level button ("EndGameMenu/NextLevelButton") is interactable only
// after a won level: as the end-game menu begins to open, the result of the last loaded level
// decides. Nothing happens before the first level load. This game's results are always losses,
// so the button stays off.

#include "core/configuration/Models/LevelDataTypes.hpp"
#include "core/injection/AbstractController.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "screen_flow/transitions/Services/IGameService.hpp"
#include "screen_flow/transitions/Streams/LevelFlowContracts.hpp"

namespace engine {
class Button;
}
namespace Transitions {
class ICurrentMenuStateStream;
}

namespace Velmora::Scripts::Game {

class EndGameNextLevelButtonController final : public Common::Injection::AbstractController {
 public:
  static constexpr const char* kNextLevelButtonId = "EndGameMenu/NextLevelButton";

  void Inject(di::Injector& in);

 protected:
  void InitializeController() override;

 private:
  engine::Button* nextLevelButton_ = nullptr;
  Transitions::ICurrentMenuStateStream* currentMenuStateStream_ = nullptr;
  Transitions::IGameService<Configuration::GameLevelConfigData, Configuration::GameLevelResultData>* gameService_ =
      nullptr;
  Transitions::ILoadGameLevelStream<Configuration::GameLevelConfigData, Configuration::GameLevelSaveData>*
      loadGameLevelStream_ = nullptr;
};

}  // namespace Velmora::Scripts::Game
