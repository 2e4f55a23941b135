#pragma once
// The CSV reader's error: what is wrong and the line of the text (from 1) where it was found.
// what() reads "line 12: <message>".

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Common::Csv {

class CsvParseError : public std::runtime_error {
 public:
  CsvParseError(int64_t line, const std::string& message)
      : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}

  int64_t Line() const { return line_; }

 private:
  int64_t line_;
};

}  // namespace Common::Csv
