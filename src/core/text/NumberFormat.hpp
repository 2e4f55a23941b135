#pragma once
// Numbers written the way the game's format patterns ask, with the separators of a culture
// (from ICU's locale data).
//
// Patterns:
// - "N" followed by a count n (0 to 99; "N" alone is "N2"): digit grouping and exactly n
//   decimals — "N2" writes 1234.5 as "1,234.50".
// - A picture of '#', '0', ',' and one optional '.': a ',' among the integer digits turns on
//   digit grouping, the '0's before the '.' are the minimum of integer digits, and after it
//   each '0' is a decimal always written and each '#' one written only when it is not a
//   trailing zero. "#,##0.##" writes 1234.5 as "1,234.5" and 1234 as "1,234", never leaving
//   a bare decimal separator.
// Anything else raises Common::FormatException.
//
// Rounding: a value halfway between two kept digits rounds away from zero (2.5 -> "3",
// -2.5 -> "-3"), on the shortest decimal form of the double (1.005 -> "1.01"). A negative
// value that rounds to zero is written without its minus sign.
//
// Cultures: "fr-FR" or "fr_FR"; the empty text is the invariant culture (grouping ',',
// decimal '.'). A culture ICU does not know uses the invariant separators. Grouping follows
// the culture's group sizes and separator (a narrow no-break space in French) and applies
// from four-digit numbers on, as the pattern asks, in every culture.

#include <memory>
#include <string>
#include <string_view>

namespace Common {

// A pattern compiled for one culture. Cheap to copy; safe to use from several threads.
class NumberFormat {
 public:
  NumberFormat(std::string_view pattern, std::string_view culture);

  std::string Format(double value) const;

 private:
  struct Compiled;
  std::shared_ptr<const Compiled> compiled_;
};

// Formats with a compiled pattern kept for each (pattern, culture) this thread has used.
std::string FormatNumber(double value, std::string_view pattern, std::string_view culture);

}  // namespace Common
