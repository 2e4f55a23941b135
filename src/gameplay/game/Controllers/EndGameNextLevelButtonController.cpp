/*
 * Waits for the end-game menu to start opening, pairs that event with the latest loaded level, and
 * sets the button's interactable flag from the result the game service computes for that level's
 * configuration. The result is asked for at each such event and is not stored here.
 */
#include "gameplay/game/Controllers/EndGameNextLevelButtonController.hpp"

#include "platform/engine/ui/Button.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"
#include "screen_flow/transitions/Models/EndGameStatusHelper.hpp"

namespace Velmora::Scripts::Game {

using Loaded = Transitions::LoadedLevelData<Configuration::GameLevelConfigData, Configuration::GameLevelSaveData>;

void EndGameNextLevelButtonController::Inject(di::Injector& in) {
  in(nextLevelButton_, kNextLevelButtonId);
  in(currentMenuStateStream_);
  in(gameService_);
  in(loadGameLevelStream_);
}

void EndGameNextLevelButtonController::InitializeController() {
  // The menu state alone triggers the handler; a level load merely replaces the value
  // WithLatestFrom holds, so after two loads the second one is judged.
  Disposable.Add(rx::Observable<Transitions::MenuState>(*currentMenuStateStream_)
                     .Where([](const Transitions::MenuState& state) {
                       // Without the Opening test, the menu's other transition states would
                       // compute the result again.
                       return state.Current == Transitions::MenuType::EndGameMenu &&
                              state.TransitionState == Transitions::TransitionState::Opening;
                     })
                     .WithLatestFrom(rx::Observable<Loaded>(*loadGameLevelStream_),
                                     [](const Transitions::MenuState&, const Loaded& loaded) { return loaded; })
                     .Subscribe([this](const Loaded& loaded) {
                       const auto result = gameService_->ComputeGameResult(loaded.LevelConfiguration);
                       // The flag is written for both outcomes, so nothing carries over from an
                       // earlier game.
                       nextLevelButton_->interactable =
                           Transitions::EndGameStatusHelper::IsWinningStatus(result.UserLevelStatus);
                     }));
}

}  // namespace Velmora::Scripts::Game
