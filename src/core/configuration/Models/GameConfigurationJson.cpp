#include "core/configuration/Models/GameConfigurationJson.hpp"

#include "core/configuration/Models/GameConfigurationError.hpp"
#include "platform/engine/JsonText.hpp"
#include "platform/log/Log.hpp"

#include <nlohmann/json.hpp>

#include <limits>
#include <type_traits>
#include <unordered_map>

namespace Configuration {
namespace {

using Json = nlohmann::json;

std::string Found(const Json& value) { return std::string("found ") + value.type_name(); }

// The member `name` of `object`, or nullptr when it is absent or null.
const Json* Member(const Json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

class Reader {
 public:
  explicit Reader(const std::string& file) : file_(file) {}

  [[noreturn]] void Fail(const std::string& location, const std::string& problem) const {
    throw GameConfigurationError(file_, location, problem);
  }

  std::string Text(const Json* value, const std::string& location) const {
    if (value == nullptr) return {};
    if (!value->is_string()) Fail(location, "expected a text, " + Found(*value));
    return value->get<std::string>();
  }

  template <typename T>
  T Data(const Json* value, const std::string& location) const {
    if (value == nullptr) return T{};
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
      if (!value->is_number_integer()) Fail(location, "expected a whole number, " + Found(*value));
      const bool fits = value->is_number_unsigned()
                            ? value->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())
                            : value->get<int64_t>() >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                                  value->get<int64_t>() <= static_cast<int64_t>(std::numeric_limits<T>::max());
      if (!fits)
        Fail(location, value->dump() + " is out of range (" + std::to_string(std::numeric_limits<T>::min()) + " to " +
                           std::to_string(std::numeric_limits<T>::max()) + ")");
      return value->get<T>();
    } else {
      try {
        return value->get<T>();
      } catch (const Json::exception& e) {
        Fail(location, std::string("unexpected value (") + e.what() + ")");
      }
    }
  }

 private:
  const std::string& file_;
};

}  // namespace

template <typename TLevelConfigData>
GameConfigurationJson<TLevelConfigData> GameConfigurationJson<TLevelConfigData>::Read(std::string_view text,
                                                                                      const std::string& file) try {
  const Reader reader(file);
  Json document;
  try {
    document = engine::ParseJsonText(text);
  } catch (const engine::JsonTextError& e) {
    reader.Fail(e.Location(), "not valid JSON (" + e.Problem() + ")");
  }
  if (!document.is_object()) reader.Fail("top level", "expected an object, " + Found(document));

  GameConfigurationJson model;
  model.Version = reader.Text(Member(document, "version"), "version");

  const Json* levels = Member(document, "levels");
  if (levels == nullptr) reader.Fail("levels", "missing; the file must list its levels");
  if (!levels->is_array()) reader.Fail("levels", "expected an array, " + Found(*levels));
  if (levels->empty()) reader.Fail("levels", "the list of levels is empty");
  // Level positions are 32-bit and 1-based.
  if (levels->size() >= static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
    reader.Fail("levels", "too many levels");

  std::unordered_map<std::string, std::size_t> lastUse;
  model.LevelConfigurations.reserve(levels->size());
  for (std::size_t i = 0; i < levels->size(); ++i) {
    const Json& entry = (*levels)[i];
    const std::string where = "levels[" + std::to_string(i) + "]";
    if (!entry.is_object()) reader.Fail(where, "expected a level object, " + Found(entry));

    const Json* id = Member(entry, "id");
    if (id == nullptr) reader.Fail(where + ".id", "missing; every level needs an id");
    LevelConfigurationJson<TLevelConfigData> level;
    level.LevelId = reader.Text(id, where + ".id");
    // Both are kept as the level lookup takes them: one bad entry must not stop every level.
    if (level.LevelId.empty())
      logging::Warning(
          "{}: {}.id: the level id is empty; the level is kept under the empty id, and no level "
          "follows it unless it is the last",
          file, where);
    const auto [previous, added] = lastUse.try_emplace(level.LevelId, i);
    if (!added) {
      logging::Warning("{}: {}.id: the level id \"{}\" is used already by levels[{}]; this later entry replaces it",
                       file, where, level.LevelId, previous->second);
      previous->second = i;
    }
    level.CategoryId = reader.Text(Member(entry, "cid"), where + ".cid");
    level.LevelConfigData = reader.template Data<TLevelConfigData>(Member(entry, "data"), where + ".data");
    model.LevelConfigurations.push_back(std::move(level));
  }
  return model;
} catch (const Json::exception& e) {
  // Every value's type is checked before it is taken; should the JSON library throw all the
  // same, the error names the file like any other.
  throw GameConfigurationError(file, "the whole file", engine::JsonExceptionProblem(e));
}

template struct GameConfigurationJson<GameLevelConfigData>;

}  // namespace Configuration
