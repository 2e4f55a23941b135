// Reading an authored JSON text: every failure of the JSON reader, a number out of the double
// range included, comes out as one error with the line and column.

#include "platform/engine/JsonText.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks ParseJsonText on its own: broken texts must each give a JsonTextError with a line, a
// column and the parser's explanation, and a good text must give its document. The failing texts
// run through one loop that compares the location exactly and the problem by a fragment.
TEST(JsonText, EveryFailureOfTheReaderGivesItsLineAndColumn) {
  struct Case {
    const char* name;
    std::string text;
    const char* location;
    const char* problem;
  };
  // Positions count from 1 and point at the last character read: in "[-1e400]" the number fills
  // columns 2 to 7, hence column 7.
  const std::vector<Case> cases = {
      {"NumberBeyondDouble", "{\n  \"a\": 1e400\n}", "line 2, column 12", "number overflow parsing '1e400'"},
      {"NegativeBeyondDouble", "[-1e400]", "line 1, column 7", "number overflow parsing '-1e400'"},
      {"Truncated", "{\n  \"a\": [1,\n", "line 3, column 1", "syntax error while parsing value - unexpected end"},
      {"Empty", "", "line 1, column 1", "unexpected end of input"},
      {"IllFormedUtf8", "{\"a\": \"\xFF\"}", "line 1, column 8", "ill-formed UTF-8"},
      {"TrailingText", "{} {}", "line 1, column 4", "expected end of input"},
  };
  for (const Case& c : cases) {
    // The cases share one test, so this adds the case's name to a failure.
    SCOPED_TRACE(c.name);
    try {
      engine::ParseJsonText(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const engine::JsonTextError& e) {
      EXPECT_EQ(e.Location(), c.location) << e.what();
      EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.what();
      // The library's own exception tag must have been cut from the text.
      EXPECT_EQ(e.Problem().find("json.exception"), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()), e.Location() + ": " + e.Problem());
    }
  }
}

TEST(JsonText, AGoodTextGivesItsDocument) {
  // 1e300 is still within the range of a double, unlike the 1e400 refused above.
  const nlohmann::json document = engine::ParseJsonText("{\"a\": [1, 2.5, \"x\"], \"b\": 1e300}");
  EXPECT_EQ(document["a"][0], 1);
  EXPECT_EQ(document["a"][2], "x");
  EXPECT_DOUBLE_EQ(document["b"].get<double>(), 1e300);
}

}  // namespace
