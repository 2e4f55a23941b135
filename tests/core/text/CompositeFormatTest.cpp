/*
 * Checks the filling of numbered items such as {0,5} in a text. CompositeFormat takes arguments
 * that are already texts, while Format first turns mixed values into texts and then follows the
 * same rules. Malformed text or an index without an argument raises FormatException rather than
 * giving partial output.
 */
#include "core/exceptions/Exceptions.hpp"
#include "core/text/CompositeFormat.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Common::CompositeFormat;

namespace {

// The malformed cases reuse this struct, but their test never reads expected.
struct FormatCase {
  std::string format;
  std::vector<std::string> arguments;
  std::string expected;
};

}  // namespace

TEST(CompositeFormat, ReplacesItemsWithAlignmentAndEscapes) {
  // A positive width pads on the left and a negative one on the right: "ab" in 5 gets three
  // spaces. The accented word has three characters in five bytes, so width 4 adds one space, where
  // counting bytes would add none.
  const std::vector<FormatCase> cases{
      {"{0} of {1}", {"3", "5"}, "3 of 5"},
      {"{1}{0}{1}", {"a", "b"}, "bab"},
      {"no items", {"unused"}, "no items"},
      {"", {}, ""},
      {"[{0,5}]", {"ab"}, "[   ab]"},
      {"[{0,-5}]", {"ab"}, "[ab   ]"},
      {"[{0, 2}]", {"abcdef"}, "[abcdef]"},                        // never truncates
      {"[{0 , -3 }]", {"x"}, "[x  ]"},                             // spaces around the comma and alignment
      {"[{0,4}]", {"\xC3\xA9t\xC3\xA9"}, "[ \xC3\xA9t\xC3\xA9]"},  // counted in characters, not bytes
      {"{0:N2} pts", {"12"}, "12 pts"},                            // a text argument ignores the format part
      {"{0,3:0.00}", {"7"}, "  7"},
      {"{{0}} is {0}", {"x"}, "{0} is x"},
      {"}}{{", {}, "}{"},
      {"{0}", {"{1}"}, "{1}"},  // an argument is never read as a format
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(CompositeFormat(c.format, c.arguments), c.expected) << c.format;
  }
}

TEST(CompositeFormat, MalformedTextOrMissingArgumentIsAFormatError) {
  // Spaces are refused before the index, though the test above allows them after it.
  const std::vector<FormatCase> cases{
      {"{1}", {"only one"}, ""},  // an index without an argument
      {"{0}", {}, ""},
      {"{", {"a"}, ""},
      {"}", {"a"}, ""},
      {"a { b", {"a"}, ""},
      {"{0", {"a"}, ""},
      {"{ 0}", {"a"}, ""},
      {"{-1}", {"a"}, ""},
      {"{x}", {"a"}, ""},
      {"{0,}", {"a"}, ""},
      {"{0,5", {"a"}, ""},
      {"{0:abc", {"a"}, ""},
      {"{0:a{b}", {"a"}, ""},
      {"{0,1000000}", {"a"}, ""},  // an absurd width is refused, not allocated
      {"{99999999999999999999}", {"a"}, ""},
  };
  for (const FormatCase& c : cases) {
    EXPECT_THROW(CompositeFormat(c.format, c.arguments), Common::FormatException) << c.format;
  }
}

TEST(CompositeFormat, FormatTurnsArgumentsIntoTextsFirst) {
  EXPECT_EQ(Common::Format("{0} + {1} = {2} ({3})", 2, 0.5, 2.5, true), "2 + 0.5 = 2.5 (True)");
  // Two arguments reach only up to index 1.
  EXPECT_THROW(Common::Format("{2}", 1, 2), Common::FormatException);
}
