#pragma once
// JsonReader: the one reader of authored JSON (scenes and their component fields, animator
// controllers, the configuration asset, the game configuration, the game settings, headless
// scripts). It walks a parsed document keeping the JSON location of the value it stands on, and
// every value it cannot use stops the reading with a JsonReadError in one format:
//
//   "<file>: <location>: <problem>"
//   "Settings/GameSpecificSettings.json: /SpecialModes/TimedMode/InitialMaxSeconds: expected a whole number, found
//   string" "scenes/main.json: line 3, column 14: not valid JSON (syntax error while parsing object key ...)"
//
// The location is a JSON pointer ("/levels/3/id", "/objects/2/components/0/fields/hitLimit";
// "/" is the document itself), or the line and column where a text stopped being JSON. A
// reader made without a file (a component's fields, which come out of a scene file) gives
// locations relative to its value and no file; the code that knows the file places them
// (JsonReadError::Within).
//
//   const nlohmann::json document = engine::JsonReader::ParseText(text, file);
//   const engine::JsonReader root(document, file);
//   root.Object().KnownMembers({"name", "levels"});
//   const std::string name = root.Required("name").Text();
//   for (const engine::JsonReader& level : root.Required("levels").Elements()) ...
//
// The reader's own texts name locations, JSON types and limits, never a value read from the
// document, so that a document holding secrets can be reported safely; the only text that may
// quote the document is a syntax error's problem, which ParseText leaves out on request.

#include <nlohmann/json.hpp>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// An authored value that cannot be used. Derives from std::invalid_argument: the document is the
// argument of the load that reads it.
class JsonReadError : public std::invalid_argument {
 public:
  JsonReadError(std::string file, std::string location, std::string problem);

  // The one message format: "<file>: <location>: <problem>", without the file when there is
  // none and without the location when the fault is the file's as a whole ("cannot be read").
  static std::string Message(const std::string& file, const std::string& location, const std::string& problem);

  // The file as its loader names it; empty for a reader made without one.
  const std::string& File() const { return file_; }
  // "/levels/3/id", "/" for the document itself, "line 3, column 14" for a text that is not JSON.
  const std::string& Location() const { return location_; }
  const std::string& Problem() const { return problem_; }

  // The same fault seen from `file`, where the value read stands at `location` (a JSON pointer):
  // a component field's "/hitLimit" becomes "/objects/2/components/0/fields/hitLimit".
  JsonReadError Within(const std::string& file, const std::string& location) const;

 private:
  std::string file_;
  std::string location_;
  std::string problem_;
};

// Whether an authored null counts as the member being left out.
enum class JsonNull : int32_t { IsAValue, IsAbsent };

// Whether the problem of a text that is not JSON may quote it (the token where reading stopped).
enum class JsonTextInErrors : int32_t { Quoted, Hidden };

// One entry of an enumeration's name table.
template <typename E>
struct JsonName {
  std::string_view name;
  E value;
};

class JsonReader {
 public:
  // Reads `value` as the document of `file` (an empty file: as a value handed over on its own,
  // with relative locations). `value` must outlive the reader and every reader made from it.
  explicit JsonReader(const nlohmann::json& value, std::string file = {});
  // A reader of a temporary would outlive it.
  explicit JsonReader(nlohmann::json&& value, std::string file = {}) = delete;

  // Parses an authored text; a text that is not JSON (bad syntax, bad UTF-8, a number beyond a
  // double such as 1e400) is a JsonReadError at its line and column.
  static nlohmann::json ParseText(std::string_view text, const std::string& file,
                                  JsonTextInErrors detail = JsonTextInErrors::Quoted);

  const nlohmann::json& Json() const { return *value_; }
  const std::string& File() const { return *file_; }
  // This value's JSON pointer; "/" for the document itself.
  std::string Location() const;
  // The pointer of member `name` / element `index` of this value.
  std::string LocationOf(std::string_view name) const;
  std::string LocationOf(std::size_t index) const;

  // Stops the reading with `problem` at this value / at member `name` of this value.
  [[noreturn]] void Fail(const std::string& problem) const;
  [[noreturn]] void FailAt(std::string_view name, const std::string& problem) const;

  bool IsNull() const { return value_->is_null(); }

  // --- objects
  // This value, which must be an object.
  const JsonReader& Object() const;
  // Fails at the first member whose name is not in `known` (a misspelt name must not pass).
  const JsonReader& KnownMembers(std::span<const std::string_view> known) const;
  const JsonReader& KnownMembers(std::initializer_list<std::string_view> known) const {
    return KnownMembers(std::span<const std::string_view>(known.begin(), known.size()));
  }
  bool Has(std::string_view name) const;
  // Member `name` of this object; "missing" when it is left out (or null, with IsAbsent).
  JsonReader Required(std::string_view name, JsonNull null = JsonNull::IsAValue) const;
  // Member `name` of this object when it is given.
  std::optional<JsonReader> Optional(std::string_view name, JsonNull null = JsonNull::IsAValue) const;
  // Every member, in the order of their names: `visit(name, value)`.
  template <typename Visit>
  void ForEachMember(Visit&& visit) const {
    Object();
    for (auto it = value_->begin(); it != value_->end(); ++it) visit(it.key(), Child(*it, LocationOf(it.key())));
  }
  // Member `name`, read into `out` with the reader of `out`'s type, when it is given; `out`
  // keeps its value otherwise. For a component's optional fields.
  template <typename T>
  void Read(std::string_view name, T& out) const {
    if (const std::optional<JsonReader> value = Optional(name)) value->ReadInto(out);
  }

  // Runs `apply`, which hands this value to a setter that refuses a value with
  // std::invalid_argument; a refusal stops the reading at this value.
  template <typename F>
  void Apply(F&& apply) const {
    try {
      apply();
    } catch (const JsonReadError&) {
      throw;
    } catch (const std::invalid_argument& refused) {
      Fail(refused.what());
    }
  }

  // --- arrays
  // The elements of this value, which must be an array.
  std::vector<JsonReader> Elements() const;
  std::size_t Size() const;

  // --- values
  // A whole number from `min` to `max` (a number with a fraction, or beyond the type, is refused).
  template <typename T>
  T Whole(T min = std::numeric_limits<T>::lowest(), T max = std::numeric_limits<T>::max()) const {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    using Limits = std::numeric_limits<T>;
    if constexpr (std::is_signed_v<T>)
      return static_cast<T>(SignedWhole(min, max, min == Limits::lowest(), max == Limits::max()));
    else
      return static_cast<T>(UnsignedWhole(min, max, min == Limits::lowest(), max == Limits::max()));
  }
  // A finite number from `min` to `max`.
  double Number(double min = -std::numeric_limits<double>::max(),
                double max = std::numeric_limits<double>::max()) const;
  // A number a float holds, from `min` to `max`.
  float Float(float min = -std::numeric_limits<float>::max(), float max = std::numeric_limits<float>::max()) const;
  bool Bool() const;
  std::string Text() const;
  std::string NonEmptyText() const;
  // [x, y] and [x, y, z] of floats.
  glm::vec2 Vector2() const;
  glm::vec3 Vector3() const;
  // The value of the name this text gives in `names`.
  template <typename E>
  E Enumeration(std::span<const JsonName<E>> names) const {
    std::vector<std::string_view> known;
    for (const JsonName<E>& entry : names) known.push_back(entry.name);
    return names[NameIndex(known)].value;
  }
  template <typename E>
  E Enumeration(std::initializer_list<JsonName<E>> names) const {
    return Enumeration(std::span<const JsonName<E>>(names.begin(), names.size()));
  }

 private:
  JsonReader(const nlohmann::json& value, std::shared_ptr<const std::string> file, std::string pointer);
  JsonReader Child(const nlohmann::json& value, std::string pointer) const;

  void ReadInto(bool& out) const { out = Bool(); }
  void ReadInto(int32_t& out) const { out = Whole<int32_t>(); }
  void ReadInto(float& out) const { out = Float(); }
  void ReadInto(std::string& out) const { out = Text(); }
  void ReadInto(glm::vec2& out) const { out = Vector2(); }
  void ReadInto(glm::vec3& out) const { out = Vector3(); }

  // `typeMin` / `typeMax`: the bound is the type's own, so it is not named when the other is hit.
  int64_t SignedWhole(int64_t min, int64_t max, bool typeMin, bool typeMax) const;
  uint64_t UnsignedWhole(uint64_t min, uint64_t max, bool typeMin, bool typeMax) const;
  // The index in `names` of the text this value gives.
  std::size_t NameIndex(const std::vector<std::string_view>& names) const;
  template <int N>
  glm::vec<N, float> FloatVector() const;

  const nlohmann::json* value_;
  std::shared_ptr<const std::string> file_;
  std::string pointer_;  // empty for the document itself
};

}  // namespace engine
