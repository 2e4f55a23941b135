#include "core/text/CompositeFormat.hpp"

#include <cstddef>
#include <cstdint>

namespace Common {
namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
// Indexes and alignments at or above this are refused as a format error; this also keeps the
// padding from asking for absurd amounts of memory.
constexpr int64_t kLimit = 1000000;

[[noreturn]] void BadFormat() { throw FormatException(kBadFormat); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Characters (code points) of a UTF-8 text: every byte that does not continue a sequence.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++count;
  return count;
}

class ItemParser {
 public:
  ItemParser(std::string_view format, std::size_t pos) : format_(format), pos_(pos) {}

  std::size_t Position() const { return pos_; }

  char Peek() const {
    if (pos_ >= format_.size()) BadFormat();
    return format_[pos_];
  }
  void SkipSpaces() {
    while (Peek() == ' ') ++pos_;
  }
  // One or more decimal digits, below kLimit.
  int64_t Number() {
    if (!IsDigit(Peek())) BadFormat();
    int64_t value = 0;
    while (IsDigit(Peek())) {
      value = value * 10 + (format_[pos_] - '0');
      if (value >= kLimit) BadFormat();
      ++pos_;
    }
    return value;
  }
  // The ":format" part up to the closing brace; "{{" and "}}" stand for single braces there.
  void SkipFormatSpec() {
    for (;;) {
      const char c = Peek();
      if (c == '}') {
        if (pos_ + 1 < format_.size() && format_[pos_ + 1] == '}') {
          pos_ += 2;
          continue;
        }
        return;
      }
      if (c == '{') {
        if (pos_ + 1 < format_.size() && format_[pos_ + 1] == '{') {
          pos_ += 2;
          continue;
        }
        BadFormat();
      }
      ++pos_;
    }
  }
  void Advance() { ++pos_; }

 private:
  std::string_view format_;
  std::size_t pos_;
};

}  // namespace

std::string CompositeFormat(std::string_view format, std::span<const std::string> arguments) {
  std::string result;
  result.reserve(format.size() + 16 * arguments.size());
  std::size_t pos = 0;
  while (pos < format.size()) {
    const char c = format[pos];
    if (c == '}') {
      if (pos + 1 < format.size() && format[pos + 1] == '}') {
        result += '}';
        pos += 2;
        continue;
      }
      BadFormat();
    }
    if (c != '{') {
      // Copy the run of plain characters at once.
      const std::size_t next = format.find_first_of("{}", pos);
      const std::size_t end = next == std::string_view::npos ? format.size() : next;
      result.append(format.substr(pos, end - pos));
      pos = end;
      continue;
    }
    if (pos + 1 < format.size() && format[pos + 1] == '{') {
      result += '{';
      pos += 2;
      continue;
    }

    // An item: {index[ ,[ ]alignment][:format]}
    ItemParser item(format, pos + 1);
    const int64_t index = item.Number();
    item.SkipSpaces();
    int64_t alignment = 0;
    if (item.Peek() == ',') {
      item.Advance();
      item.SkipSpaces();
      bool left = false;
      if (item.Peek() == '-') {
        left = true;
        item.Advance();
      }
      alignment = item.Number();
      if (left) alignment = -alignment;
      item.SkipSpaces();
    }
    if (item.Peek() == ':') {
      item.Advance();
      item.SkipFormatSpec();
    }
    if (item.Peek() != '}') BadFormat();
    pos = item.Position() + 1;

    if (index >= static_cast<int64_t>(arguments.size())) throw FormatException(kBadIndex);
    const std::string& text = arguments[static_cast<std::size_t>(index)];
    const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    const std::size_t length = CharacterCount(text);
    const std::size_t padding = width > length ? width - length : 0;
    if (alignment > 0) result.append(padding, ' ');
    result += text;
    if (alignment < 0) result.append(padding, ' ');
  }
  return result;
}

}  // namespace Common
