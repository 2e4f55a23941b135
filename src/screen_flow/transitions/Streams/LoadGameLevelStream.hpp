#pragma once
// Starts the requested levels: every level request (play from the splash menu, end-game
// retry, pause retry or end-game back, end-game next, a level chosen directly) becomes a
// pending load, which waits for the in-game menu to begin opening (InGameMenu, Opening; the
// menu state at the request counts) and then emits the level with the current save's entry
// for it. A newer request replaces a pending load that has not fired yet, so only the newest
// is ever loaded, and each at most once. A pending load outlives any other menu moves in
// between (a popup on the end-game menu, a visit to the splash menu).
//
// A request without a level is dropped with an error log; the stream goes on.

#include "contracts/user/Contracts/ILastUserSaveDataStream.hpp"
#include "contracts/user/Models/UserSaveData.hpp"
#include "core/configuration/Models/ILevelConfiguration.hpp"
#include "core/optional/Optional.hpp"
#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/log/Log.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"
#include "screen_flow/transitions/Services/IWantToPlaySelectedLevelStream.hpp"
#include "screen_flow/transitions/Streams/LevelFlowContracts.hpp"

#include <vector>

namespace Transitions {

template <typename TLevelConfigData, typename TLevelSaveData>
class LoadGameLevelStream final
    : public Common::Reactive::AbstractHotStream<LoadedLevelData<TLevelConfigData, TLevelSaveData>>,
      public ILoadGameLevelStream<TLevelConfigData, TLevelSaveData> {
 public:
  using Level = Configuration::LevelConfigurationPtr<TLevelConfigData>;
  using Loaded = LoadedLevelData<TLevelConfigData, TLevelSaveData>;
  using Save = User::UserSaveDataPtr<TLevelSaveData>;
  using Contracts = di::Interfaces<ILoadGameLevelStream<TLevelConfigData, TLevelSaveData>, rx::IObservable<Loaded>>;

  void Inject(di::Injector& in) {
    in(wantToGoToInGameFromSplashMenuStream);
    in(wantToRetryLastCompletedLevelStream);
    in(wantToRetryCurrentLevelStream);
    in(wantToPlayNextLevelStream);
    in(lastUserSaveDataStream);
    in(wantToPlaySelectedLevelStream);
    in(currentMenuStateStream);
  }

  static Loaded GetStartGameData(const Level& level, const Save& save) {
    using Common::Optional::Optionals;
    const auto* entry = save ? save->LevelSaveData.TryGet(level->Id()) : nullptr;
    if (entry == nullptr) return Loaded(level, Optionals::Empty<User::LevelSaveData<TLevelSaveData>>());
    return Loaded(level, Optionals::Of(*entry));
  }

 protected:
  rx::Observable<Loaded> Describe() override {
    rx::Observable<Level> requests = rx::Merge(std::vector<rx::Observable<Level>>{
                                                   rx::Observable<Level>(*wantToGoToInGameFromSplashMenuStream),
                                                   rx::Observable<Level>(*wantToRetryLastCompletedLevelStream),
                                                   rx::Observable<Level>(*wantToRetryCurrentLevelStream),
                                                   rx::Observable<Level>(*wantToPlayNextLevelStream),
                                                   rx::Observable<Level>(*wantToPlaySelectedLevelStream),
                                               })
                                         .Where([](const Level& level) {
                                           if (level) return true;
                                           logging::Error("A level request without a level is dropped");
                                           return false;
                                         });
    rx::Observable<MenuState> states(*currentMenuStateStream);
    rx::Observable<Save> saves(*lastUserSaveDataStream);
    return requests
        .Select([states, saves](const Level& level) {
          return states
              .Where([](const MenuState& state) {
                return state.Current == MenuType::InGameMenu && state.TransitionState == TransitionState::Opening;
              })
              .First()
              .WithLatestFrom(saves,
                              [level](const MenuState&, const Save& save) { return GetStartGameData(level, save); });
        })
        .Switch();
  }

 private:
  IWantToGoToInGameFromSplashMenuStream<TLevelConfigData>* wantToGoToInGameFromSplashMenuStream = nullptr;
  IWantToRetryLastCompletedLevelStream<TLevelConfigData>* wantToRetryLastCompletedLevelStream = nullptr;
  IWantToRetryCurrentLevelStream<TLevelConfigData>* wantToRetryCurrentLevelStream = nullptr;
  IWantToPlayNextLevelStream<TLevelConfigData>* wantToPlayNextLevelStream = nullptr;
  User::ILastUserSaveDataStream<TLevelSaveData>* lastUserSaveDataStream = nullptr;
  IWantToPlaySelectedLevelStream<TLevelConfigData>* wantToPlaySelectedLevelStream = nullptr;
  ICurrentMenuStateStream* currentMenuStateStream = nullptr;
};

}  // namespace Transitions
