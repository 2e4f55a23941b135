#include "platform/engine/JsonText.hpp"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

using Json = nlohmann::json;

// Builds nothing; only remembers where and why the reader gave up.
class ErrorFinder final : public nlohmann::json_sax<Json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&, const Json::exception& error) override {
    offset = position;
    problem = JsonExceptionProblem(error);
    return false;
  }

  std::optional<std::size_t> offset;
  std::string problem;
};

}  // namespace

std::string JsonExceptionProblem(const Json::exception& error) {
  std::string text = error.what();
  if (text.rfind("[json.exception.", 0) == 0) {
    if (const auto end = text.find("] "); end != std::string::npos) text.erase(0, end + 2);
  }
  // A parse error repeats its place ("parse error at line 3, column 7: ..."); the caller gives it.
  if (text.rfind("parse error", 0) == 0) {
    if (const auto colon = text.find(": "); colon != std::string::npos) text.erase(0, colon + 2);
  }
  return text;
}

std::string JsonTextLocation(std::string_view text, std::size_t offset) {
  const std::size_t end = std::min(offset, text.size());
  const std::string_view before = text.substr(0, end);
  const std::size_t lines = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart = lines == 0 ? 0 : before.rfind('\n') + 1;
  // The reader counts the byte it stopped on, also the end of the text, as read.
  const std::size_t column = offset - lineStart;
  return "line " + std::to_string(lines + 1) + ", column " + std::to_string(column);
}

Json ParseJsonText(std::string_view text) {
  Json document;
  try {
    document = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  } catch (const Json::exception& error) {
    // Not expected with exceptions off; still one form for the caller.
    throw JsonTextError("the whole text", JsonExceptionProblem(error));
  }
  if (!document.is_discarded()) return document;
  // Read again, only to find the place: the document reader drops it for errors that are not
  // syntax errors (a number out of the double range).
  ErrorFinder finder;
  try {
    Json::sax_parse(text, &finder);
  } catch (const Json::exception& error) {
    throw JsonTextError("the whole text", JsonExceptionProblem(error));
  }
  if (!finder.offset) throw JsonTextError("the whole text", "not valid JSON");
  throw JsonTextError(JsonTextLocation(text, *finder.offset), finder.problem);
}

}  // namespace engine
