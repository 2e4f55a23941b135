#pragma once
// A small reader of comma-separated text, record by record.
//
// - Values are separated by commas; a record ends at a line break ("\n", "\r\n" or "\r") or
//   at the end of the text.
// - A value that begins with a double quote (after optional spaces) is quoted: it runs to the
//   next lone double quote and may hold commas and line breaks (each kept as "\n"); a doubled
//   double quote inside stands for one. Only spaces may follow the closing quote.
// - Spaces and tabs around a value that is not quoted are removed. A double quote inside such
//   a value is an error.
// - A line that begins with '#' is a comment, and a line that is empty or holds only spaces
//   and tabs is skipped; both only between records (inside a quoted value they are text).
// - A byte-order mark at the very start is ignored.
//
// With ReadHeader, the first record is the header and every later record must have exactly as
// many values: fewer (a short row) or more (an unquoted comma in a text) is an error.
// Every error is a CsvParseError with the line where it was found.
//
//   CsvReader reader(text);
//   const auto& header = reader.ReadHeader();
//   while (reader.Read()) use(reader.Values(), reader.Line());
//
// The reader refers to `text`, which must outlive it.

#include "core/csv/CsvParseError.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Common::Csv {

class CsvReader {
 public:
  explicit CsvReader(std::string_view text);

  // Reads the first record as the header; CsvParseError when the text has none.
  const std::vector<std::string>& ReadHeader();
  // Reads the next record into Values(); false at the end of the text.
  bool Read();

  const std::vector<std::string>& Values() const { return values_; }
  const std::vector<std::string>& Header() const { return header_; }
  // The line on which the last record read begins.
  int64_t Line() const { return recordLine_; }

 private:
  // Skips comment and blank lines; false at the end of the text.
  bool SkipToRecord();
  void ReadRecord();
  // Reads one value into `out`; returns true when the record goes on after it.
  bool ReadValue(std::string& out);
  bool ReadQuoted(std::string& out);
  bool ReadUnquoted(std::string& out);
  // After a value: a comma (true), a line break or the end (false).
  bool EndOfValue();
  bool AtLineBreak() const;
  void SkipLineBreak();
  [[noreturn]] void Fail(const std::string& message) const;

  std::string_view text_;
  std::size_t pos_ = 0;
  int64_t line_ = 1;
  int64_t recordLine_ = 0;
  std::size_t count_ = 0;  // values of the current record
  std::vector<std::string> values_;
  std::vector<std::string> header_;
  bool headerRead_ = false;
};

}  // namespace Common::Csv
