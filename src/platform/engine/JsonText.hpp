#pragma once
// Reading an authored JSON text into a document, with every failure of the JSON reader turned
// into one error that says where the text stopped being usable and why.
//
//   nlohmann::json document = engine::ParseJsonText(text);  // JsonTextError on any failure
//
// The JSON reader reports bad syntax and bad UTF-8 as parse errors, but a number too large for
// a double ("1e400") as a different kind of exception that carries no position. ParseJsonText
// gives both, and anything else the reader can throw while reading, the same form: the line
// and column (from 1; the column counts bytes) and the problem, without the reader's own
// "[json.exception...]" prefix. Loaders add their file name.
//
// The problem text may quote the token where the reader stopped; a loader whose text may hold
// secrets uses only the location.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class JsonTextError : public std::runtime_error {
 public:
  JsonTextError(std::string location, std::string problem)
      : std::runtime_error(location + ": " + problem), location_(std::move(location)), problem_(std::move(problem)) {}

  // "line 3, column 14"
  const std::string& Location() const { return location_; }
  // "number overflow parsing '1e400'", "syntax error while parsing value - unexpected end of input; ..."
  const std::string& Problem() const { return problem_; }

 private:
  std::string location_;
  std::string problem_;
};

nlohmann::json ParseJsonText(std::string_view text);

// "line L, column C" of the byte offset `offset` (bytes read so far) of `text`.
std::string JsonTextLocation(std::string_view text, std::size_t offset);

// The reader's exception text without its "[json.exception.<kind>.<id>] " prefix.
std::string JsonExceptionProblem(const nlohmann::json::exception& error);

}  // namespace engine
