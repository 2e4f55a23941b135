/*
 * Parses the text, walks it through JsonReader and fills a plain model whose levels stay in file
 * order and are not yet linked to each other. Shape errors arrive as engine::JsonReadError, and
 * the handler around the whole function rethrows each as a GameConfigurationError with the same
 * file, place and problem. Doubtful ids only log a warning, so code that consumes the list must
 * cope with repeated and empty ones.
 */
#include "core/configuration/Models/GameConfigurationJson.hpp"

#include "core/configuration/Models/GameConfigurationError.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/log/Log.hpp"

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <unordered_map>

namespace Configuration {
namespace {

using engine::JsonNull;
using engine::JsonReader;

}  // namespace

template <typename TLevelConfigData>
GameConfigurationJson<TLevelConfigData> GameConfigurationJson<TLevelConfigData>::Read(std::string_view text,
                                                                                      const std::string& file) try {
  const nlohmann::json document = JsonReader::ParseText(text, file);
  const JsonReader root(document, file);
  root.Object();

  // A member left out or null takes the default: "", "" and the data type's default.
  const auto textOrEmpty = [](const JsonReader& object, const char* name) {
    const std::optional<JsonReader> value = object.Optional(name, JsonNull::IsAbsent);
    return value ? value->Text() : std::string();
  };

  GameConfigurationJson model;
  model.Version = textOrEmpty(root, "version");

  const JsonReader levels = root.Required("levels", JsonNull::IsAbsent);
  const std::vector<JsonReader> entries = levels.Elements();
  // ParseJson looks up the last level and dereferences the result unchecked, so an empty list has
  // to stop here.
  if (entries.empty()) levels.Fail("the list of levels is empty");
  // Level positions are 32-bit and 1-based.
  if (entries.size() >= static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) levels.Fail("too many levels");

  std::unordered_map<std::string, std::size_t> lastUse;
  model.LevelConfigurations.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const JsonReader& entry = entries[i];
    entry.Object();
    LevelConfigurationJson<TLevelConfigData> level;
    level.LevelId = entry.Required("id", JsonNull::IsAbsent).Text();
    // Both are kept as the level lookup takes them: one bad entry must not stop every level.
    if (level.LevelId.empty())
      logging::Warning(
          "{}: {}: the level id is empty; the level is kept under the empty id, and no level "
          "follows it unless it is the last",
          file, entry.LocationOf("id"));
    // Maps each id to the index of its latest entry. With ids a, b, a the third entry finds index
    // 0, is reported against it and then stores 2, so a fourth a would be reported against index
    // 2, the entry it really replaces.
    const auto [previous, added] = lastUse.try_emplace(level.LevelId, i);
    if (!added) {
      logging::Warning("{}: {}: the level id \"{}\" is used already by {}; this later entry replaces it", file,
                       entry.LocationOf("id"), level.LevelId, levels.LocationOf(previous->second));
      previous->second = i;
    }
    level.CategoryId = textOrEmpty(entry, "cid");
    // Without data the member keeps its value-initialised default, which is 0 for int.
    if (const std::optional<JsonReader> data = entry.Optional("data", JsonNull::IsAbsent))
      level.LevelConfigData = data->template Whole<TLevelConfigData>();
    model.LevelConfigurations.push_back(std::move(level));
  }
  return model;
} catch (const engine::JsonReadError& e) {
  // The locals are already destroyed here, so the place must come from the exception itself.
  throw GameConfigurationError(e.File(), e.Location(), e.Problem());
}

template struct GameConfigurationJson<int>;

}  // namespace Configuration
