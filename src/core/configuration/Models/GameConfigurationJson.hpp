#pragma once
// The game configuration file as read, before the levels are linked:
//
//   {"version": "1.0",
//    "levels": [{"id": "level_1", "cid": "main", "data": 1}, ...]}
//
// Other members are ignored. "levels" must be a non-empty array; each level needs an "id".
// "version" and "cid" are texts and "data" the game's level data; each of them may be left out
// (or null), giving "", "" and the data type's default. Any other shape is a
// GameConfigurationError naming the file and the place.
//
// Two entries with the same id, or an entry with the empty id, are kept as they are, each
// with a warning naming the places: the level lookup keeps the later of two entries, and a
// level under the empty id is never followed by the next entry.

#include "core/configuration/Models/LevelDataTypes.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Configuration {

template <typename TLevelConfigData>
struct LevelConfigurationJson {
  std::string LevelId;                 // "id"
  std::string CategoryId;              // "cid"
  TLevelConfigData LevelConfigData{};  // "data"
};

template <typename TLevelConfigData>
struct GameConfigurationJson {
  std::string Version;                                                        // "version"
  std::vector<LevelConfigurationJson<TLevelConfigData>> LevelConfigurations;  // "levels"

  // Reads and checks `text`; `file` names it in errors.
  static GameConfigurationJson Read(std::string_view text, const std::string& file);
};

// Spelled with the built-in type, not an alias of it (not even int32_t): clang names a
// specialisation in type-name texts (the container's errors and binding lists) as its explicit
// instantiation wrote it, and the names must not depend on the compiler.
extern template struct GameConfigurationJson<int>;

}  // namespace Configuration
