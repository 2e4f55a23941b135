#pragma once
// A game configuration file that cannot be used: names the file, the place in it (a line and
// column for text that is not JSON, else a JSON pointer such as /levels/2/id) and the problem,
// as engine::JsonReader reports it.

#include "platform/engine/JsonReader.hpp"

#include <stdexcept>
#include <string>
#include <utility>

namespace Configuration {

class GameConfigurationError : public std::runtime_error {
 public:
  GameConfigurationError(std::string file, std::string location, std::string problem)
      : std::runtime_error(engine::JsonReadError::Message(file, location, problem)),
        file_(std::move(file)),
        location_(std::move(location)),
        problem_(std::move(problem)) {}

  const std::string& File() const { return file_; }
  const std::string& Location() const { return location_; }
  const std::string& Problem() const { return problem_; }

 private:
  std::string file_;
  std::string location_;
  std::string problem_;
};

}  // namespace Configuration
