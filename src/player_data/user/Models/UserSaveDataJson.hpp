#pragma once
// The text of the save file, "userSaveData.json": one JSON object without indentation, members
// in this order and level entries in the order they were first made:
//
//   {"LastCompletedLevelId":"","LevelSaveData":{"level_1":{"LevelStatus":5,"SaveData":1520.5}}}
//
// Floating-point save values are written in their shortest round-trip form ("0.1", not
// "0.10000000149011612"), so a value read back is the value written. JSON has no NaN or
// infinity: a NaN is written as 0 and an infinity as the largest finite value of its sign.
//
// Reading:
// - the literal null, or an object without "LevelSaveData" (or with null there): nullopt, the
//   caller's default save;
// - a missing or null "LastCompletedLevelId" reads as "";
// - a level entry that is null is a missing entry; a missing or null "LevelStatus" or
//   "SaveData" in an entry reads as 0; entries are otherwise kept as they are, unchecked;
// - anything else that does not have this shape (text that is not JSON, a truncated file, a
//   member of the wrong type, a number out of the type's range) throws: nlohmann's errors for
//   text that is not JSON, UserSaveDataFormatError for the rest, each with a message that says
//   where.

#include "contracts/transitions/Models/UserLevelStatus.hpp"
#include "contracts/user/Models/UserSaveData.hpp"
#include "core/utils/SaturatingMath.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace User {

class UserSaveDataFormatError : public std::runtime_error {
 public:
  explicit UserSaveDataFormatError(const std::string& message) : std::runtime_error(message) {}
};

namespace detail {

// The parsed tree is a plain json, whose objects are sorted maps: adding or finding a member takes
// logarithmic time, where an insertion-ordered json searches its members one by one and makes
// reading a save of many levels quadratic. The file's level order is recorded while parsing
// instead (SaveTreeReader).
using SaveJson = nlohmann::json;

// Builds the parsed tree from the parser's events, as the plain parse does (a name given twice in
// one object keeps its last value; a malformed text throws the parser's error), and records the
// member names of the root's "LevelSaveData" object in the order the file holds them. A repeated
// "LevelSaveData" replaces the earlier one, as it does in the tree, so its names start afresh.
class SaveTreeReader {
 public:
  explicit SaveTreeReader(SaveJson& root) : root_(root) {}

  const std::vector<std::string>& LevelIds() const { return levelIds_; }

  bool null() { return Add(nullptr); }
  bool boolean(bool value) { return Add(value); }
  bool number_integer(SaveJson::number_integer_t value) { return Add(value); }
  bool number_unsigned(SaveJson::number_unsigned_t value) { return Add(value); }
  bool number_float(SaveJson::number_float_t value, const SaveJson::string_t&) { return Add(value); }
  bool string(SaveJson::string_t& value) { return Add(std::move(value)); }
  bool binary(SaveJson::binary_t& value) { return Add(SaveJson::binary(std::move(value))); }
  bool start_object(std::size_t) {
    open_.push_back(Add(SaveJson::object()));
    return true;
  }
  bool key(SaveJson::string_t& name) {
    // open_ holds the root object and, below it, the object this member belongs to.
    if (open_.size() == 1) {
      inLevels_ = name == "LevelSaveData";
      if (inLevels_) levelIds_.clear();
    } else if (open_.size() == 2 && inLevels_) {
      levelIds_.push_back(name);
    }
    member_ = &(*open_.back())[name];
    return true;
  }
  bool end_object() {
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    open_.push_back(Add(SaveJson::array()));
    return true;
  }
  bool end_array() {
    open_.pop_back();
    return true;
  }
  template <typename Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& error) {
    throw error;
  }

 private:
  // Places a value where the parser is: the root, the next array element, or the member just named.
  // Returns where it went; it stays there while it is open, as nothing is added beside it meanwhile.
  template <typename V>
  SaveJson* Add(V&& value) {
    if (open_.empty()) {
      root_ = SaveJson(std::forward<V>(value));
      return &root_;
    }
    if (open_.back()->is_array()) {
      open_.back()->emplace_back(std::forward<V>(value));
      return &open_.back()->back();
    }
    *member_ = SaveJson(std::forward<V>(value));
    return member_;
  }

  SaveJson& root_;
  std::vector<SaveJson*> open_;
  SaveJson* member_ = nullptr;
  bool inLevels_ = false;
  std::vector<std::string> levelIds_;
};

inline void AppendJsonString(std::string& out, const std::string& text) {
  bool plain = true;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\') {
      plain = false;
      break;
    }
  }
  if (plain) {
    out += '"';
    out += text;
    out += '"';
    return;
  }
  // Ids come from the parsed game configuration, so they are valid UTF-8; a stray byte is
  // replaced rather than failing the whole save.
  out += SaveJson(text).dump(-1, ' ', false, SaveJson::error_handler_t::replace);
}

// Where a value is in the save, for an error message: a level entry, or one of its members. The
// text is made only for an error, as a save may hold very many entries.
class SavePlace {
 public:
  SavePlace(const std::string& levelId, const char* member) : levelId_(levelId), member_(member) {}
  std::string Text() const {
    std::string text = "\"LevelSaveData\".\"" + levelId_ + "\"";
    if (member_ != nullptr) text.append(".").append(member_);
    return text;
  }

 private:
  const std::string& levelId_;
  const char* member_;
};

template <typename I>
I ReadInteger(const SaveJson& json, const SavePlace& place) {
  const auto where = [&place] { return place.Text(); };
  if (!json.is_number_integer()) throw UserSaveDataFormatError(where() + " is not an integer");
  const auto read = [&where](auto value) {
    if (!std::in_range<I>(value)) throw UserSaveDataFormatError(where() + " is out of range");
    return static_cast<I>(value);
  };
  return json.is_number_unsigned() ? read(json.get<uint64_t>()) : read(json.get<int64_t>());
}

// How one level save value is written and read; the game's values are 32-bit floats.
template <typename T>
struct SaveValueJson {
  static void Append(std::string& out, const T& value) {
    if constexpr (std::is_floating_point_v<T>) {
      // NaN is written as 0 and an infinity as the nearest finite value: JSON has neither.
      const T finite = Common::Utils::ClampTo<T>(value);
      if (finite == T{0} && std::signbit(finite))
        out += "-0.0";  // "-0" would read back as the integer 0
      else
        fmt::format_to(std::back_inserter(out), "{}", finite);
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
      fmt::format_to(std::back_inserter(out), "{}", value);
    } else {
      out += SaveJson(value).dump(-1, ' ', false, SaveJson::error_handler_t::replace);
    }
  }

  static T Read(const SaveJson& json, const SavePlace& place) {
    if (json.is_null()) return T{};
    const auto where = [&place] { return place.Text(); };
    if constexpr (std::is_floating_point_v<T>) {
      if (!json.is_number()) throw UserSaveDataFormatError(where() + " is not a number");
      // A double beyond the type's range has no value of the type; keep the nearest one.
      return Common::Utils::ClampTo<T>(json.get<double>());
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
      return ReadInteger<T>(json, place);
    } else {
      return json.get<T>();
    }
  }
};

}  // namespace detail

template <typename TLevelSaveData>
struct UserSaveDataJson {
  static std::string Write(const UserSaveData<TLevelSaveData>& save) {
    std::string out;
    out.reserve(64 + save.LevelSaveData.size() * 64);
    out += R"({"LastCompletedLevelId":)";
    detail::AppendJsonString(out, save.LastCompletedLevelId);
    out += R"(,"LevelSaveData":{)";
    bool first = true;
    for (const auto& [id, entry] : save.LevelSaveData) {
      if (!first) out += ',';
      first = false;
      detail::AppendJsonString(out, id);
      out += R"(:{"LevelStatus":)";
      fmt::format_to(std::back_inserter(out), "{}", static_cast<int32_t>(entry.LevelStatus));
      out += R"(,"SaveData":)";
      detail::SaveValueJson<TLevelSaveData>::Append(out, entry.SaveData);
      out += '}';
    }
    out += "}}";
    return out;
  }

  static std::optional<UserSaveData<TLevelSaveData>> Read(std::string_view text) {
    detail::SaveJson root;
    detail::SaveTreeReader reader(root);
    detail::SaveJson::sax_parse(text.begin(), text.end(), &reader);
    if (root.is_null()) return std::nullopt;
    if (!root.is_object()) throw UserSaveDataFormatError("the save is not a JSON object");

    const auto levels = root.find("LevelSaveData");
    if (levels == root.end() || levels->is_null()) return std::nullopt;
    if (!levels->is_object()) throw UserSaveDataFormatError("\"LevelSaveData\" is not an object");

    UserSaveData<TLevelSaveData> save;
    const auto last = root.find("LastCompletedLevelId");
    if (last != root.end() && !last->is_null()) {
      if (!last->is_string()) throw UserSaveDataFormatError("\"LastCompletedLevelId\" is not a string");
      save.LastCompletedLevelId = last->template get<std::string>();
    }
    for (const std::string& id : reader.LevelIds()) {
      // A name given twice holds its last value, in the place of its first.
      const auto found = levels->find(id);
      if (found == levels->end()) continue;
      const detail::SaveJson& entry = *found;
      if (entry.is_null()) continue;
      if (!entry.is_object())
        throw UserSaveDataFormatError(detail::SavePlace(id, nullptr).Text() + " is not an object");
      LevelSaveData<TLevelSaveData> level;
      const auto status = entry.find("LevelStatus");
      level.LevelStatus =
          status == entry.end() || status->is_null()
              ? Transitions::UserLevelStatus{0}
              : Transitions::UserLevelStatus{detail::ReadInteger<int32_t>(*status, {id, "LevelStatus"})};
      const auto value = entry.find("SaveData");
      level.SaveData = value == entry.end() ? TLevelSaveData{}
                                            : detail::SaveValueJson<TLevelSaveData>::Read(*value, {id, "SaveData"});
      save.LevelSaveData.Set(id, std::move(level));
    }
    return save;
  }
};

}  // namespace User
