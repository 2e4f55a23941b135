#pragma once
// Reads the game configuration file (User::ConfigPaths::GameStreamingAssetPath) once, through
// the web service, when the stream is first subscribed (at the latest when the container
// initialises it), and replays the one configuration to every subscriber.
//
// A file that cannot be fetched or parsed ends the stream with that error for good: no
// subscriber ever receives a configuration, and the stream's own initialisation subscription
// raises the error again, which the engine logs at error level with the file and the place.

#include "core/configuration/Models/IGameConfiguration.hpp"
#include "core/configuration/Models/LevelDataTypes.hpp"
#include "core/configuration/Streams/IGameConfigurationStream.hpp"
#include "core/reactive/AbstractHotStream.hpp"
#include "core/web/Contracts/IObservableWebService.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"

#include <cstdint>
#include <string>

namespace Configuration {

template <typename TLevelConfigData>
class GameConfigurationFromJsonStream final
    : public Common::Reactive::AbstractReplayLastStream<GameConfigurationPtr<TLevelConfigData>>,
      public IGameConfigurationStream<TLevelConfigData> {
 public:
  using Contracts = di::Interfaces<IGameConfigurationStream<TLevelConfigData>,
                                   rx::IObservable<GameConfigurationPtr<TLevelConfigData>>>;

  void Inject(di::Injector& in) { in(webService); }

  // The configuration of a file's text: the levels in file order, each knowing its 1-based
  // position and the level after it, the last level's next being the first. A text that is not
  // a valid configuration (GameConfigurationJson.hpp) throws GameConfigurationError naming `file`.
  static GameConfigurationPtr<TLevelConfigData> ParseJson(const std::string& text,
                                                          const std::string& file = "game configuration");

 protected:
  rx::Observable<GameConfigurationPtr<TLevelConfigData>> Describe() override;

 private:
  Common::Web::IObservableWebService* webService = nullptr;
};

// Spelled with the built-in type, not an alias of it (not even int32_t): clang names a
// specialisation in type-name texts (the container's errors and binding lists) as its explicit
// instantiation wrote it, and the names must not depend on the compiler.
extern template class GameConfigurationFromJsonStream<int>;

}  // namespace Configuration
