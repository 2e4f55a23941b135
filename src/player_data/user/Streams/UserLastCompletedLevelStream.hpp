/*
 * Pairs the current save with the game configuration and turns each pair into an optional level
 * configuration. Inject supplies both sources, Describe combines them, and GetLevelConfiguration
 * does the lookup from its two arguments alone. The base class replays the latest result to new
 * subscribers.
 */
#pragma once
// The configuration of the current save's last completed level: empty at first, then looked
// up again after every save and at every new game configuration. Empty when the id is "" or
// names a level the configuration does not have.

#include "contracts/user/Contracts/ILastUserSaveDataStream.hpp"
#include "contracts/user/Contracts/IUserLastCompletedLevelStream.hpp"
#include "core/configuration/Models/IGameConfiguration.hpp"
#include "core/configuration/Streams/IGameConfigurationStream.hpp"
#include "core/optional/Optional.hpp"
#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"

namespace User {

template <typename TLevelConfigData, typename TLevelSaveData>
class UserLastCompletedLevelStream final
    : public Common::Reactive::AbstractReplayLastStream<OptionalLevelConfiguration<TLevelConfigData>>,
      public IUserLastCompletedLevelStream<TLevelConfigData> {
 public:
  using Contracts = di::Interfaces<IUserLastCompletedLevelStream<TLevelConfigData>,
                                   rx::IObservable<OptionalLevelConfiguration<TLevelConfigData>>>;
  using ConfigurationPtr = Configuration::GameConfigurationPtr<TLevelConfigData>;

  void Inject(di::Injector& in) {
    in(lastUserSaveDataStream);
    in(gameConfigurationStream);
  }

  static OptionalLevelConfiguration<TLevelConfigData> GetLevelConfiguration(const UserSaveDataPtr<TLevelSaveData>& save,
                                                                            const ConfigurationPtr& configuration) {
    using Common::Optional::Optionals;
    if (!save || !configuration) return Optionals::Empty<Configuration::LevelConfigurationPtr<TLevelConfigData>>();
    // With "level_3" saved and a configuration holding only "level_1" and "level_2", this gives
    // nullptr and the result is empty; a later configuration with "level_3" fills it without a new
    // save.
    const auto* level = configuration->LevelConfigurations().TryGet(save->LastCompletedLevelId);
    if (level == nullptr) return Optionals::Empty<Configuration::LevelConfigurationPtr<TLevelConfigData>>();
    // The entry found is itself a pointer, so a non-null level does not rule out a null *level;
    // hence OfNullable.
    return Optionals::OfNullable(*level);
  }

 protected:
  // CombineLatest emits nothing until both sources have a value, so StartWith gives subscribers an
  // empty result to begin with. The save is changed in place, so its id is read at each emission.
  rx::Observable<OptionalLevelConfiguration<TLevelConfigData>> Describe() override {
    return rx::Observable<UserSaveDataPtr<TLevelSaveData>>(*lastUserSaveDataStream)
        .CombineLatest(rx::Observable<ConfigurationPtr>(*gameConfigurationStream), &GetLevelConfiguration)
        .StartWith(Common::Optional::Optionals::Empty<Configuration::LevelConfigurationPtr<TLevelConfigData>>());
  }

 private:
  ILastUserSaveDataStream<TLevelSaveData>* lastUserSaveDataStream = nullptr;
  Configuration::IGameConfigurationStream<TLevelConfigData>* gameConfigurationStream = nullptr;
};

}  // namespace User
