/*
 * Scans the text with one forward cursor, pos_, and a line counter, line_, which the helpers
 * share. SkipToRecord leaves the cursor at the start of a line that holds data, and ReadRecord
 * then collects values until one of them reports the end of the record. The column count is
 * checked only once ReadHeader has run; without it, rows may differ in length.
 */
#include "core/csv/CsvReader.hpp"

#include <stdexcept>

namespace Common::Csv {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

CsvReader::CsvReader(std::string_view text) : text_(text) {
  // substr clamps to the text's length, so a text shorter than three bytes simply does not match.
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

const std::vector<std::string>& CsvReader::ReadHeader() {
  if (headerRead_) throw std::logic_error("CsvReader: the header was read already");
  if (!SkipToRecord()) Fail("the text has no header row");
  ReadRecord();
  // A copy, because the next Read overwrites values_.
  header_ = values_;
  headerRead_ = true;
  return header_;
}

bool CsvReader::Read() {
  if (!SkipToRecord()) return false;
  ReadRecord();
  if (headerRead_ && values_.size() != header_.size()) {
    const char* kind = values_.size() < header_.size() ? "too few" : "too many";
    throw CsvParseError(recordLine_, "the row has " + std::string(kind) + " values (" + std::to_string(values_.size()) +
                                         ", the header has " + std::to_string(header_.size()) + ")");
  }
  return true;
}

bool CsvReader::SkipToRecord() {
  while (pos_ < text_.size()) {
    std::size_t end = pos_;
    while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r') ++end;
    const std::string_view line = text_.substr(pos_, end - pos_);
    bool blank = true;
    for (char c : line)
      if (!IsBlank(c)) {
        blank = false;
        break;
      }
    // The blank test comes first because front() needs a non-empty line. Only the very first
    // character marks a comment: a '#' after a space is data.
    if (!blank && line.front() != '#') return true;
    pos_ = end;
    if (pos_ < text_.size()) SkipLineBreak();
  }
  return false;
}

void CsvReader::ReadRecord() {
  recordLine_ = line_;
  count_ = 0;
  bool more = true;
  while (more) {
    // Strings left from the previous record are reused. After a row of three values, a row of two
    // refills the first two and the resize below drops the third.
    if (count_ == values_.size()) values_.emplace_back();
    std::string& value = values_[count_++];
    value.clear();
    more = ReadValue(value);
  }
  values_.resize(count_);
}

bool CsvReader::ReadValue(std::string& out) {
  // Looks ahead without moving pos_, since ReadUnquoted does its own trimming.
  std::size_t start = pos_;
  while (start < text_.size() && IsBlank(text_[start])) ++start;
  if (start < text_.size() && text_[start] == '"') {
    pos_ = start + 1;
    return ReadQuoted(out);
  }
  return ReadUnquoted(out);
}

bool CsvReader::ReadQuoted(std::string& out) {
  // Line breaks inside the value advance line_, so the opening line is kept for the error.
  const int64_t opened = line_;
  for (;;) {
    if (pos_ >= text_.size()) throw CsvParseError(opened, "a quoted value that begins on this line is not closed");
    const char c = text_[pos_];
    if (c == '"') {
      // Two quotes in a row stand for one: "a""b" gives a"b.
      if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
        out += '"';
        pos_ += 2;
        continue;
      }
      ++pos_;
      break;
    }
    if (c == '\r' || c == '\n') {
      SkipLineBreak();
      out += '\n';
      continue;
    }
    // Copy the run of ordinary characters at once.
    std::size_t end = pos_;
    while (end < text_.size() && text_[end] != '"' && text_[end] != '\r' && text_[end] != '\n') ++end;
    out.append(text_.substr(pos_, end - pos_));
    pos_ = end;
  }
  while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
  if (pos_ < text_.size() && text_[pos_] != ',' && !AtLineBreak())
    Fail(std::string("unexpected character '") + text_[pos_] + "' after a closing quote");
  return EndOfValue();
}

bool CsvReader::ReadUnquoted(std::string& out) {
  std::size_t end = pos_;
  while (end < text_.size() && text_[end] != ',' && text_[end] != '\r' && text_[end] != '\n') {
    if (text_[end] == '"') {
      pos_ = end;
      Fail("a double quote inside a value that is not quoted");
    }
    ++end;
  }
  std::size_t first = pos_;
  std::size_t last = end;
  while (first < last && IsBlank(text_[first])) ++first;
  while (last > first && IsBlank(text_[last - 1])) --last;
  out.assign(text_.substr(first, last - first));
  pos_ = end;
  return EndOfValue();
}

// A comma promises another value even at the end of the text, so "a," yields two values, the
// second empty.
bool CsvReader::EndOfValue() {
  if (pos_ >= text_.size()) return false;
  if (text_[pos_] == ',') {
    ++pos_;
    return true;
  }
  SkipLineBreak();
  return false;
}

// Callers must check first that pos_ is inside the text.
bool CsvReader::AtLineBreak() const { return text_[pos_] == '\n' || text_[pos_] == '\r'; }

void CsvReader::SkipLineBreak() {
  // "\r\n" is stepped over as a pair so that it counts as one line.
  if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
  ++pos_;
  ++line_;
}

void CsvReader::Fail(const std::string& message) const { throw CsvParseError(line_, message); }

}  // namespace Common::Csv
