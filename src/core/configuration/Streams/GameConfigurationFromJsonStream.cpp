#include "core/configuration/Streams/GameConfigurationFromJsonStream.hpp"

#include "core/configuration/Models/ConfigPaths.hpp"
#include "core/configuration/Models/GameConfiguration.hpp"
#include "core/configuration/Models/GameConfigurationJson.hpp"
#include "core/configuration/Models/LevelConfiguration.hpp"
#include "platform/rx/Rx.hpp"

#include <memory>
#include <utility>

namespace Configuration {

template <typename TLevelConfigData>
GameConfigurationPtr<TLevelConfigData> GameConfigurationFromJsonStream<TLevelConfigData>::ParseJson(
    const std::string& text, const std::string& file) {
  using Level = LevelConfiguration<TLevelConfigData>;
  // Read checks that there is at least one level and that every level has an id, so every
  // lookup below finds its level. A later entry with the id of an earlier one replaces it in
  // the lookup (keeping its place); an empty previous id counts as none, so the level under
  // the empty id is followed by nothing unless it is the last, and is never the first.
  GameConfigurationJson<TLevelConfigData> json = GameConfigurationJson<TLevelConfigData>::Read(text, file);

  Common::Collections::OrderedMap<std::string, std::shared_ptr<Level>> levels;
  int32_t index = 1;
  std::string previousId;
  std::string firstId;
  for (auto& entry : json.LevelConfigurations) {
    levels.Set(entry.LevelId, std::make_shared<Level>(index, entry.LevelId, std::move(entry.CategoryId),
                                                      std::move(entry.LevelConfigData)));
    if (!previousId.empty()) (*levels.TryGet(previousId))->SetNextLevel(*levels.TryGet(entry.LevelId));
    previousId = entry.LevelId;
    if (firstId.empty()) firstId = entry.LevelId;
    ++index;
  }
  (*levels.TryGet(previousId))->SetNextLevel(*levels.TryGet(firstId));

  LevelLookup<TLevelConfigData> lookup;
  for (const auto& [id, level] : levels) lookup.Set(id, level);
  return std::make_shared<GameConfiguration<TLevelConfigData>>(std::move(json.Version), std::move(lookup));
}

template <typename TLevelConfigData>
rx::Observable<GameConfigurationPtr<TLevelConfigData>> GameConfigurationFromJsonStream<TLevelConfigData>::Describe() {
  const std::string path = User::ConfigPaths::GameStreamingAssetPath();
  return webService->Get(path).Select([path](const std::string& text) { return ParseJson(text, path); });
}

template class GameConfigurationFromJsonStream<int>;

}  // namespace Configuration
