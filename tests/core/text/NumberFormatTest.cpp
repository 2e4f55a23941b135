/*
 * Checks how numbers are turned into text from a pattern and a culture name. The pattern decides
 * grouping and the number of decimals, the culture the separators, and an unknown culture falls
 * back to the invariant one. FormatNumber does it in one call, while a NumberFormat object is
 * built once from pattern and culture and then formats values.
 */
#include "core/exceptions/Exceptions.hpp"
#include "core/text/NumberFormat.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using Common::FormatNumber;
using Common::NumberFormat;

namespace {

// ICU's French digit-group separator: a narrow no-break space.
constexpr const char* kNarrowNbsp = "\xE2\x80\xAF";

// The culture is passed as a name; the value is always a double, even where the case writes a
// whole number.
struct NumberCase {
  std::string pattern;
  std::string culture;
  double value;
  std::string expected;
};

}  // namespace

TEST(NumberFormat, GamePatternsInTheInvariantAndEnglishCultures) {
  // In a picture, # shows a digit only when there is one and 0 always shows it, so 1234.5 gives
  // 1,234.5 with "#,##0.##" but 1,234.50 with N2. N alone means two decimals. N0 turns 1234.5 into
  // 1,235, where rounding halves to even would give 1,234.
  const std::vector<NumberCase> cases{
      // Hiding zeros: at most n decimals, never a bare separator.
      {"#,##0.", "en-US", 1234, "1,234"},
      {"#,##0.", "en-US", 1234.4, "1,234"},
      {"#,##0.##", "en-US", 1234.5, "1,234.5"},
      {"#,##0.##", "en-US", 1234.0, "1,234"},
      {"#,##0.##", "en-US", 0.999, "1"},
      {"#,##0.####", "en-US", 0.1, "0.1"},
      {"#,##0.", "en-US", 999, "999"},
      {"#,##0.", "en-US", 1234567890, "1,234,567,890"},
      // Not hiding: exactly n decimals.
      {"N2", "en-US", 1234.5, "1,234.50"},
      {"N0", "en-US", 1234.5, "1,235"},
      {"N3", "en-US", -1234.5, "-1,234.500"},
      {"N", "en-US", 3, "3.00"},
      // Other pictures.
      {"0.00", "en-US", 1234.5, "1234.50"},
      {"000", "en-US", 7, "007"},
      // The invariant culture, and an unknown one, write like it.
      {"#,##0.##", "", 1234.5, "1,234.5"},
      {"N2", "", 1234.5, "1,234.50"},
      {"N2", "xx-YY", 1234.5, "1,234.50"},
      {"N2", "en_US", 1234.5, "1,234.50"},  // an underscore is accepted too
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.pattern, c.culture), c.expected) << c.pattern << " " << c.value;
  }
}

TEST(NumberFormat, HalvesRoundAwayFromZeroOnTheShortestDecimalForm) {
  // 1.005 and 0.35 have no exact double; the stored values lie slightly below. Rounding those
  // would give 1.00 and 0.3, so the digits have to come from the shortest decimal form that reads
  // back as the same number. 2.5 becomes 3, where rounding halves to even would give 2.
  const std::vector<NumberCase> cases{
      {"#,##0.", "en-US", 0.5, "1"},    {"#,##0.", "en-US", 1.5, "2"},     {"#,##0.", "en-US", 2.5, "3"},
      {"#,##0.", "en-US", -2.5, "-3"},  {"N2", "en-US", 0.125, "0.13"},    {"N2", "en-US", 1.005, "1.01"},
      {"N2", "en-US", -0.125, "-0.13"}, {"#,##0.#", "en-US", 0.25, "0.3"}, {"N1", "en-US", 0.35, "0.4"},
      {"#,##0.", "en-US", -0.4, "0"},  // rounds to zero: no minus sign
      {"N2", "en-US", -0.001, "0.00"},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.pattern, c.culture), c.expected) << c.pattern << " " << c.value;
  }
}

TEST(NumberFormat, SeparatorsOfOtherCultures) {
  // Each culture is tried with a group and a decimal separator where it can show both, since
  // mixing the two up would still look like a valid number: 1.234 is over a thousand in German and
  // just over one in English.
  const std::vector<NumberCase> cases{
      {"N2", "fr-FR", 1234567.891, std::string("1") + kNarrowNbsp + "234" + kNarrowNbsp + "567,89"},
      {"#,##0.##", "fr-FR", 1234.5, std::string("1") + kNarrowNbsp + "234,5"},
      {"#,##0.", "fr-FR", 1234, std::string("1") + kNarrowNbsp + "234"},
      {"N2", "de-DE", 1234.5, "1.234,50"},
      {"#,##0.##", "de-DE", 1234.5, "1.234,5"},
      {"#,##0.##", "de-DE", 0.5, "0,5"},
      {"N2", "tr-TR", -1234.5, "-1.234,50"},
      {"N0", "pt-BR", 1234, "1.234"},
      // Spanish leaves four-digit numbers ungrouped by default; the pattern asks for grouping.
      {"#,##0.", "es-ES", 1234, "1.234"},
      {"#,##0.##", "it-IT", 1234.5, "1.234,5"},
      {"N2", "nl-NL", 1234.5, "1.234,50"},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.pattern, c.culture), c.expected) << c.culture << " " << c.pattern;
  }
}

TEST(NumberFormat, NonFiniteValuesAreWrittenNotRefused) {
  // One object formats all four values, so formatting must leave no state behind.
  const NumberFormat format("#,##0.##", "en-US");
  EXPECT_EQ(format.Format(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(format.Format(std::numeric_limits<double>::infinity()), "\xE2\x88\x9E");
  EXPECT_EQ(format.Format(-std::numeric_limits<double>::infinity()), "-\xE2\x88\x9E");
  // Beyond the range of a 64-bit integer, so the digits cannot come from a cast to one. They are
  // also written out in full, not with an exponent.
  EXPECT_EQ(format.Format(1e21), "1,000,000,000,000,000,000,000");
}

TEST(NumberFormat, UnsupportedPatternsAreFormatErrors) {
  // Among these are digits in the wrong order: a # after a 0 before the point, or a 0 after a #
  // behind it. Percent, exponent and section pictures are refused too, not copied out as plain
  // text.
  for (const char* pattern : {"", ".", "#,##0,", "0#", "#.#0", "N100", "Nx", "X2", "#%", "0.0E0", "#;(#)", "#,##0.a"}) {
    // The constructor alone must throw, so a bad pattern is found before any value is formatted.
    EXPECT_THROW(NumberFormat(pattern, "en-US"), Common::FormatException) << pattern;
    EXPECT_THROW(FormatNumber(1, pattern, "en-US"), Common::FormatException) << pattern;
  }
}
