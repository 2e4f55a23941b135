#include "core/configuration/Models/GameConfigurationJson.hpp"

#include "core/configuration/Models/GameConfigurationError.hpp"
#include "core/io/JsonSyntaxError.hpp"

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
                                                                                      const std::string& file) {
  const Reader reader(file);
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::parse_error& e) {
    auto [location, detail] = Common::IO::JsonSyntaxErrorParts(e);
    reader.Fail(location, "not valid JSON (" + detail + ")");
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

  std::unordered_map<std::string, std::size_t> firstUse;
  model.LevelConfigurations.reserve(levels->size());
  for (std::size_t i = 0; i < levels->size(); ++i) {
    const Json& entry = (*levels)[i];
    const std::string where = "levels[" + std::to_string(i) + "]";
    if (!entry.is_object()) reader.Fail(where, "expected a level object, " + Found(entry));

    const Json* id = Member(entry, "id");
    if (id == nullptr) reader.Fail(where + ".id", "missing; every level needs an id");
    LevelConfigurationJson<TLevelConfigData> level;
    level.LevelId = reader.Text(id, where + ".id");
    if (level.LevelId.empty()) reader.Fail(where + ".id", "the level id is empty");
    const auto [previous, added] = firstUse.emplace(level.LevelId, i);
    if (!added)
      reader.Fail(where + ".id", "the level id \"" + level.LevelId + "\" is used already by levels[" +
                                     std::to_string(previous->second) + "]");
    level.CategoryId = reader.Text(Member(entry, "cid"), where + ".cid");
    level.LevelConfigData = reader.template Data<TLevelConfigData>(Member(entry, "data"), where + ".data");
    model.LevelConfigurations.push_back(std::move(level));
  }
  return model;
}

template struct GameConfigurationJson<GameLevelConfigData>;

}  // namespace Configuration
