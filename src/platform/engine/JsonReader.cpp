/*
 * Turns an already parsed JSON document into typed values, or stops with a JsonReadError that says
 * where and why. A reader is a light cursor: a pointer into the caller's document, a shared file
 * name and the JSON pointer of its value. Navigation (Required, Optional, Elements) goes through
 * Child, which extends that pointer by one step, and the typed reads check the JSON type first,
 * then the range, and only then return. Failures pass through Fail or FailAt, so a caller that
 * gets a value back can use it without further checks.
 */
#include "platform/engine/JsonReader.hpp"

#include "platform/engine/JsonText.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A JSON pointer's escaping of a member name.
std::string Escaped(std::string_view name) {
  // Works in one pass, so the tilde of an inserted "~1" is not escaped again: "a/b~c" becomes
  // "a~1b~0c".
  std::string escaped;
  escaped.reserve(name.size());
  for (char c : name) {
    if (c == '~')
      escaped += "~0";
    else if (c == '/')
      escaped += "~1";
    else
      escaped += c;
  }
  return escaped;
}

// Gives the JSON type only. Integers and fractions are both called "number", so 1.5 read as a
// whole number reports "expected a whole number, found number".
std::string Found(const nlohmann::json& value) { return std::string("found ") + value.type_name(); }

// "expected a number from 0 to 1" when both bounds are the caller's; else the bound passed:
// "expected a whole number of at least 1", "... of at most 2147483647".
template <typename T>
std::string RangeText(const char* what, T min, T max, bool typeMin, bool typeMax, bool below) {
  if (!typeMin && !typeMax) return fmt::format("expected {} from {} to {}", what, min, max);
  return below ? fmt::format("expected {} of at least {}", what, min)
               : fmt::format("expected {} of at most {}", what, max);
}

}  // namespace

std::string JsonReadError::Message(const std::string& file, const std::string& location, const std::string& problem) {
  std::string message;
  if (!file.empty()) message += file + ": ";
  if (!location.empty()) message += location + ": ";
  return message + problem;
}

// The base class is initialised before the members, so the message is built while the three
// arguments still hold their text; only then are they moved.
JsonReadError::JsonReadError(std::string file, std::string location, std::string problem)
    : std::invalid_argument(Message(file, location, problem)),
      file_(std::move(file)),
      location_(std::move(location)),
      problem_(std::move(problem)) {}

// The two locations are joined as plain text. An outer value that is the document itself is
// therefore passed as an empty location; "/" would give "//hitLimit".
JsonReadError JsonReadError::Within(const std::string& file, const std::string& location) const {
  // "/" stands for the value itself, which is `location` in the outer document.
  return JsonReadError(file, location_ == "/" ? (location.empty() ? "/" : location) : location + location_, problem_);
}

JsonReader::JsonReader(const nlohmann::json& value, std::string file)
    : JsonReader(value, std::make_shared<const std::string>(std::move(file)), std::string()) {}

// Keeps the address of the value, not a copy.
JsonReader::JsonReader(const nlohmann::json& value, std::shared_ptr<const std::string> file, std::string pointer)
    : value_(&value), file_(std::move(file)), pointer_(std::move(pointer)) {}

// The child shares the file name and points into the same document, so it stays usable after its
// parent reader is gone, as long as the document lives.
JsonReader JsonReader::Child(const nlohmann::json& value, std::string pointer) const {
  return JsonReader(value, file_, std::move(pointer));
}

nlohmann::json JsonReader::ParseText(std::string_view text, const std::string& file, JsonTextInErrors detail) {
  try {
    return ParseJsonText(text);
  } catch (const JsonTextError& error) {
    throw JsonReadError(file, error.Location(),
                        detail == JsonTextInErrors::Quoted ? "not valid JSON (" + error.Problem() + ")"
                                                           : std::string("not valid JSON"));
  }
}

// The "/" is only for display. LocationOf builds on the raw pointer_, which is empty at the root,
// so a member there is "/levels" and not "//levels".
std::string JsonReader::Location() const { return pointer_.empty() ? std::string("/") : pointer_; }

std::string JsonReader::LocationOf(std::string_view name) const { return pointer_ + "/" + Escaped(name); }

std::string JsonReader::LocationOf(std::size_t index) const { return pointer_ + "/" + std::to_string(index); }

void JsonReader::Fail(const std::string& problem) const { throw JsonReadError(*file_, Location(), problem); }

// The member need not exist, which lets Required report a missing one at the place where it
// belongs.
void JsonReader::FailAt(std::string_view name, const std::string& problem) const {
  throw JsonReadError(*file_, LocationOf(name), problem);
}

const JsonReader& JsonReader::Object() const {
  if (!value_->is_object()) Fail("expected an object, " + Found(*value_));
  return *this;
}

// Checks names only; a known member that is left out passes here and is caught by Required.
const JsonReader& JsonReader::KnownMembers(std::span<const std::string_view> known) const {
  Object();
  for (auto it = value_->begin(); it != value_->end(); ++it)
    if (std::find(known.begin(), known.end(), it.key()) == known.end())
      FailAt(it.key(), fmt::format("unknown member (known: {})", fmt::join(known, ", ")));
  return *this;
}

// A member that is present but null counts as present.
bool JsonReader::Has(std::string_view name) const {
  Object();
  return value_->find(name) != value_->end();
}

JsonReader JsonReader::Required(std::string_view name, JsonNull null) const {
  std::optional<JsonReader> member = Optional(name, null);
  if (!member) FailAt(name, "missing");
  return *member;
}

std::optional<JsonReader> JsonReader::Optional(std::string_view name, JsonNull null) const {
  Object();
  const auto it = value_->find(name);
  // With IsAValue a null member yields a reader, and a typed read of it then fails with "found
  // null". Read uses that default, so an authored null does not leave the field at its old value.
  if (it == value_->end() || (null == JsonNull::IsAbsent && it->is_null())) return std::nullopt;
  return Child(*it, LocationOf(name));
}

std::vector<JsonReader> JsonReader::Elements() const {
  // Size also refuses anything but an array, before the indexing below.
  const std::size_t count = Size();
  std::vector<JsonReader> elements;
  elements.reserve(count);
  for (std::size_t i = 0; i < count; ++i) elements.push_back(Child((*value_)[i], LocationOf(i)));
  return elements;
}

std::size_t JsonReader::Size() const {
  if (!value_->is_array()) Fail("expected an array, " + Found(*value_));
  return value_->size();
}

// The unsigned branch tests max >= 0 first because a negative max cast to uint64_t becomes huge:
// with a range of -10 to -1, the value 5 would pass. The cast of the value to int64_t comes last,
// when it is known not to exceed max.
int64_t JsonReader::SignedWhole(int64_t min, int64_t max, bool typeMin, bool typeMax) const {
  if (!value_->is_number_integer()) Fail("expected a whole number, " + Found(*value_));
  // The reader keeps a non-negative number as unsigned; one above every int64_t is above `max`.
  const bool fits = value_->is_number_unsigned() ? max >= 0 && value_->get<uint64_t>() <= static_cast<uint64_t>(max) &&
                                                       static_cast<int64_t>(value_->get<uint64_t>()) >= min
                                                 : value_->get<int64_t>() >= min && value_->get<int64_t>() <= max;
  // Chooses which bound the message names. Without min > 0, Whole<int32_t>(-5) given 3000000000
  // would cast -5 to a huge number and report "at least -5" instead of "at most 2147483647".
  const bool below = value_->is_number_unsigned() ? min > 0 && value_->get<uint64_t>() < static_cast<uint64_t>(min)
                                                  : value_->get<int64_t>() < min;
  if (!fits) Fail(RangeText("a whole number", min, max, typeMin, typeMax, below));
  return value_->is_number_unsigned() ? static_cast<int64_t>(value_->get<uint64_t>()) : value_->get<int64_t>();
}

// A signed value is tested for being negative before its cast, since -1 would otherwise turn into
// the largest uint64_t. For Whole<uint32_t>(), -1 gives "expected a whole number of at least 0".
uint64_t JsonReader::UnsignedWhole(uint64_t min, uint64_t max, bool typeMin, bool typeMax) const {
  if (!value_->is_number_integer()) Fail("expected a whole number, " + Found(*value_));
  const bool fits = value_->is_number_unsigned()
                        ? value_->get<uint64_t>() >= min && value_->get<uint64_t>() <= max
                        : value_->get<int64_t>() >= 0 && static_cast<uint64_t>(value_->get<int64_t>()) >= min &&
                              static_cast<uint64_t>(value_->get<int64_t>()) <= max;
  const bool below = value_->is_number_unsigned()
                         ? value_->get<uint64_t>() < min
                         : value_->get<int64_t>() < 0 || static_cast<uint64_t>(value_->get<int64_t>()) < min;
  if (!fits) Fail(RangeText("a whole number", min, max, typeMin, typeMax, below));
  return value_->is_number_unsigned() ? value_->get<uint64_t>() : static_cast<uint64_t>(value_->get<int64_t>());
}

double JsonReader::Number(double min, double max) const {
  if (!value_->is_number()) Fail("expected a number, " + Found(*value_));
  // NaN has to be refused before the range test, because it compares false with both bounds and
  // would pass.
  const double number = value_->get<double>();
  // A parsed text has no infinity; a document built in code may.
  if (!std::isfinite(number)) Fail("expected a finite number");
  constexpr double kHighest = std::numeric_limits<double>::max();
  if (number < min || number > max)
    Fail(RangeText("a number", min, max, min == -kHighest, max == kHighest, number < min));
  return number;
}

float JsonReader::Float(float min, float max) const {
  if (!value_->is_number()) Fail("expected a number, " + Found(*value_));
  constexpr float kHighest = std::numeric_limits<float>::max();
  // Checked before the conversion: a double beyond the float range does not convert.
  const double number = value_->get<double>();
  // Written as a negated <= so that NaN fails too.
  if (!(std::abs(number) <= static_cast<double>(kHighest))) Fail("the number does not fit a float");
  const float value = static_cast<float>(number);
  // The range is tested after rounding to float, so an authored 0.1 meets a minimum of 0.1f; as a
  // double it is slightly smaller and would be refused.
  if (value < min || value > max) Fail(RangeText("a number", min, max, min == -kHighest, max == kHighest, value < min));
  return value;
}

// Nothing is converted: 1 and "true" are refused.
bool JsonReader::Bool() const {
  if (!value_->is_boolean()) Fail("expected true or false, " + Found(*value_));
  return value_->get<bool>();
}

std::string JsonReader::Text() const {
  if (!value_->is_string()) Fail("expected a text, " + Found(*value_));
  return value_->get<std::string>();
}

std::string JsonReader::NonEmptyText() const {
  std::string text = Text();
  // Only zero length is refused; a text of spaces passes.
  if (text.empty()) Fail("expected a non-empty text, found an empty one");
  return text;
}

// The length must match exactly: [1, 2, 3] read by Vector2 gives "expected an array of 2 numbers,
// found 3". Each part is read by its own child reader, so a bad second number is reported at "/1"
// below this value.
template <int N>
glm::vec<N, float> JsonReader::FloatVector() const {
  if (!value_->is_array() || value_->size() != N)
    Fail(fmt::format("expected an array of {} numbers, {}", N,
                     value_->is_array() ? fmt::format("found {}", value_->size()) : Found(*value_)));
  glm::vec<N, float> vector(0.0f);
  const std::vector<JsonReader> parts = Elements();
  for (int i = 0; i < N; ++i) vector[i] = parts[static_cast<std::size_t>(i)].Float();
  return vector;
}

glm::vec2 JsonReader::Vector2() const { return FloatVector<2>(); }

glm::vec3 JsonReader::Vector3() const { return FloatVector<3>(); }

// The result indexes `names`, and Enumeration uses it on its own table, so both must keep the same
// order. The match is exact, including case, and the first of two equal names wins.
std::size_t JsonReader::NameIndex(const std::vector<std::string_view>& names) const {
  // The message is formatted only for a fault: names are read on every object a scene makes.
  auto expected = [&] { return fmt::format("expected one of {}", fmt::join(names, ", ")); };
  if (!value_->is_string()) Fail(expected() + ", " + Found(*value_));
  const std::string& given = value_->get_ref<const std::string&>();
  const auto it = std::find(names.begin(), names.end(), given);
  if (it == names.end()) Fail(expected());
  return static_cast<std::size_t>(it - names.begin());
}

}  // namespace engine
