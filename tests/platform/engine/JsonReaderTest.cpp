// The one reader of authored JSON: what it accepts, and for everything else one error naming
// the file, the JSON location and the problem, never the value read.

#include "platform/engine/JsonReader.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

// Exercises JsonReader from both sides: a table of documents it must refuse, each with the exact
// location and problem expected, and plain tests of the values it accepts. A reader pairs a JSON
// value with its file and location; Required, Optional and Elements step down to child readers,
// and typed calls such as Whole or Vector3 check and convert. A failure comes out as a
// JsonReadError whose parts and full message are compared here. Later tests cover text that does
// not parse and errors moved into an enclosing document.
enum class Fruit : int32_t { Apple, Pear };

struct BadValue {
  const char* name;
  const char* text;                             // the document, with "SECRET" in every value it may quote
  std::function<void(const JsonReader&)> read;  // reads the document's root
  // Member names and array indices joined by slashes; the root itself is "/".
  const char* location;
  const char* problem;  // the whole problem text
};

// Lets gtest name a failing row instead of dumping the bytes of the struct.
void PrintTo(const BadValue& c, std::ostream* out) { *out << c.name; }

// Problems are compared in full, so changing a message in the reader means changing it here. In a
// location, "~" is written "~0" and "/" is written "~1", which turns the member "x/y~z" into
// "/x~1y~0z" and keeps it apart from two nested members. A null counts as missing only with
// JsonNull::IsAbsent; otherwise Required succeeds and the typed read reports the null. A whole
// number is checked against the limits of its type as well as the caller's: 2147483648 is one
// above the int32_t maximum.
const BadValue kBadValues[] = {
    {"NotAnObject", R"(["SECRET"])", [](const JsonReader& r) { r.Object(); }, "/", "expected an object, found array"},
    {"MissingMember", R"({"a": 1})", [](const JsonReader& r) { r.Required("b"); }, "/b", "missing"},
    {"NullAsAbsent", R"({"a": null})", [](const JsonReader& r) { r.Required("a", JsonNull::IsAbsent); }, "/a",
     "missing"},
    {"NullAsAValue", R"({"a": null})", [](const JsonReader& r) { r.Required("a").Text(); }, "/a",
     "expected a text, found null"},
    {"UnknownMemberEscaped", R"({"a": 1, "x/y~z": "SECRET"})", [](const JsonReader& r) { r.KnownMembers({"a"}); },
     "/x~1y~0z", "unknown member (known: a)"},
    {"DeepLocation", R"({"levels": [{"id": "a", "data": 1}, {"id": "b", "data": "SECRET"}]})",
     [](const JsonReader& r) {
       // Level 0 passes, since its data is 1; the text in level 1 throws, which puts index 1 into
       // the location.
       for (const JsonReader& level : r.Required("levels").Elements()) level.Required("data").Whole<int32_t>();
     },
     "/levels/1/data", "expected a whole number, found string"},
    {"NotAnArray", R"({"a": {"b": "SECRET"}})", [](const JsonReader& r) { r.Required("a").Elements(); }, "/a",
     "expected an array, found object"},
    {"WholeWithAFraction", R"({"a": 1.5})", [](const JsonReader& r) { r.Required("a").Whole<int32_t>(); }, "/a",
     "expected a whole number, found number"},
    // A double far beyond the type is refused before any conversion.
    {"WholeFromAHugeDouble", R"({"a": 1e300})", [](const JsonReader& r) { r.Required("a").Whole<int64_t>(); }, "/a",
     "expected a whole number, found number"},
    {"WholeAboveTheType", R"({"a": 2147483648})", [](const JsonReader& r) { r.Required("a").Whole<int32_t>(); }, "/a",
     "expected a whole number of at most 2147483647"},
    {"WholeBelowTheType", R"({"a": -2147483649})", [](const JsonReader& r) { r.Required("a").Whole<int32_t>(); }, "/a",
     "expected a whole number of at least -2147483648"},
    {"WholeAboveEverySigned", R"({"a": 18446744073709551615})",
     [](const JsonReader& r) { r.Required("a").Whole<int64_t>(0); }, "/a",
     "expected a whole number of at most 9223372036854775807"},
    {"NegativeForUnsigned", R"({"a": -1})", [](const JsonReader& r) { r.Required("a").Whole<uint64_t>(); }, "/a",
     "expected a whole number of at least 0"},
    {"WholeOutOfTheCallersRange", R"({"a": 40})", [](const JsonReader& r) { r.Required("a").Whole<int32_t>(0, 31); },
     "/a", "expected a whole number from 0 to 31"},
    {"WholeBelowTheCallersMinimum", R"({"a": 0})", [](const JsonReader& r) { r.Required("a").Whole<int32_t>(1); }, "/a",
     "expected a whole number of at least 1"},
    {"FloatBeyondAFloat", R"({"a": 1e300})", [](const JsonReader& r) { r.Required("a").Float(); }, "/a",
     "the number does not fit a float"},
    {"FloatOutOfRange", R"({"a": 1.5})", [](const JsonReader& r) { r.Required("a").Float(0.0f, 1.0f); }, "/a",
     "expected a number from 0 to 1"},
    {"NumberBelowItsMinimum", R"({"a": -2})", [](const JsonReader& r) { r.Required("a").Number(0.0); }, "/a",
     "expected a number of at least 0"},
    {"NumberFromText", R"({"a": "SECRET"})", [](const JsonReader& r) { r.Required("a").Number(); }, "/a",
     "expected a number, found string"},
    {"BoolFromNumber", R"({"a": 1})", [](const JsonReader& r) { r.Required("a").Bool(); }, "/a",
     "expected true or false, found number"},
    {"EmptyText", R"({"a": ""})", [](const JsonReader& r) { r.Required("a").NonEmptyText(); }, "/a",
     "expected a non-empty text, found an empty one"},
    {"UnknownName", R"({"a": "SECRET"})",
     [](const JsonReader& r) {
       // The message lists the accepted names but not the text that was read.
       r.Required("a").Enumeration<Fruit>({{"Apple", Fruit::Apple}, {"Pear", Fruit::Pear}});
     },
     "/a", "expected one of Apple, Pear"},
    {"NameFromNumber", R"({"a": 3})",
     [](const JsonReader& r) {
       // A number is not taken as an enumerator's value; because the type is wrong, the message
       // also names the type found.
       r.Required("a").Enumeration<Fruit>({{"Apple", Fruit::Apple}, {"Pear", Fruit::Pear}});
     },
     "/a", "expected one of Apple, Pear, found number"},
    {"VectorOfTwo", R"({"a": [1, 2]})", [](const JsonReader& r) { r.Required("a").Vector3(); }, "/a",
     "expected an array of 3 numbers, found 2"},
    {"VectorWithText", R"({"a": [1, "SECRET"]})", [](const JsonReader& r) { r.Required("a").Vector2(); }, "/a/1",
     "expected a number, found string"},
    {"OptionalFieldOfTheWrongType", R"({"a": "SECRET"})",
     [](const JsonReader& r) {
       // Read picks the check from the type of the variable, here bool. An optional field may be
       // left out, but one that is present must have the right type.
       bool flag = false;
       r.Read("a", flag);
     },
     "/a", "expected true or false, found string"},
    {"SetterRefusal", R"({"a": 0})",
     [](const JsonReader& r) {
       const JsonReader a = r.Required("a");
       // Apply turns an std::invalid_argument from the callable into a JsonReadError at this
       // reader's location, with the exception's text as the problem. Float() accepts the 0, so
       // the refusal here comes from the callable: 0 <= 0 throws.
       a.Apply([&] {
         if (a.Float() <= 0.0f) throw std::invalid_argument("a mass must be above 0");
       });
     },
     "/a", "a mass must be above 0"},
};

class JsonReaderRefuses : public ::testing::TestWithParam<BadValue> {};

TEST_P(JsonReaderRefuses, NamingTheFileTheLocationAndTheProblemButNoValue) {
  const BadValue& c = GetParam();
  // Kept outside the try block: the table's texts are valid JSON, and one that was not would fail
  // the test as an uncaught exception.
  const nlohmann::json document = JsonReader::ParseText(c.text, "Data/file.json");
  try {
    c.read(JsonReader(document, "Data/file.json"));
    // Reached only if the read returns normally. An exception of another type passes the handler
    // below and is reported by gtest as a failure.
    ADD_FAILURE() << "accepted";
  } catch (const JsonReadError& e) {
    EXPECT_EQ(e.File(), "Data/file.json");
    EXPECT_EQ(e.Location(), c.location);
    EXPECT_EQ(e.Problem(), c.problem);
    EXPECT_EQ(std::string(e.what()), std::string("Data/file.json: ") + c.location + ": " + c.problem);
    // Guards the whole message, file and location included, in the rows whose text contains the
    // marker.
    EXPECT_EQ(std::string(e.what()).find("SECRET"), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(JsonReader, JsonReaderRefuses, ::testing::ValuesIn(kBadValues),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(JsonReader, ReadsEveryKindOfValueItChecks) {
  // "count" is the smallest int32_t and "big" the largest uint64_t. The latter cannot pass through
  // a double unchanged, so the exact comparison below also shows that whole numbers are read as
  // integers.
  const nlohmann::json document = JsonReader::ParseText(R"({
    "name": "Board", "count": -2147483648, "big": 18446744073709551615, "ratio": 0.25, "on": true,
    "fruit": "Pear", "at": [1, 2.5], "scale": [1, 2, 3], "none": null, "list": [3, 4]})",
                                                        "board.json");
  const JsonReader root(document, "board.json");
  // Has to list each member of the document; one left out would throw as unknown.
  root.KnownMembers({"name", "count", "big", "ratio", "on", "fruit", "at", "scale", "none", "list"});
  EXPECT_EQ(root.Required("name").Text(), "Board");
  EXPECT_EQ(root.Required("count").Whole<int32_t>(), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(root.Required("big").Whole<uint64_t>(), std::numeric_limits<uint64_t>::max());
  EXPECT_FLOAT_EQ(root.Required("ratio").Float(0.0f, 1.0f), 0.25f);
  EXPECT_TRUE(root.Required("on").Bool());
  EXPECT_EQ(root.Required("fruit").Enumeration<Fruit>({{"Apple", Fruit::Apple}, {"Pear", Fruit::Pear}}), Fruit::Pear);
  // Exact comparison works because 1, 2.5 and the other components are representable as floats.
  EXPECT_EQ(root.Required("at").Vector2(), glm::vec2(1.0f, 2.5f));
  EXPECT_EQ(root.Required("scale").Vector3(), glm::vec3(1.0f, 2.0f, 3.0f));
  // Three outcomes: a null asked for as absent gives no reader, a null by default gives a reader
  // that holds the null, and a member that is not there gives none either way.
  EXPECT_FALSE(root.Optional("none", JsonNull::IsAbsent).has_value());
  EXPECT_TRUE(root.Optional("none")->IsNull());
  EXPECT_FALSE(root.Optional("absent").has_value());

  std::vector<std::string> locations;
  // Each element's reader carries its index, counted from 0, in its location.
  for (const JsonReader& item : root.Required("list").Elements()) locations.push_back(item.Location());
  EXPECT_EQ(locations, (std::vector<std::string>{"/list/0", "/list/1"}));

  int32_t kept = 7;
  // A missing member leaves the variable untouched, so a default set beforehand survives; a
  // present one overwrites it, as with the ratio below.
  root.Read("absent", kept);
  EXPECT_EQ(kept, 7) << "a field left out keeps its value";
  float ratio = 0.0f;
  root.Read("ratio", ratio);
  EXPECT_FLOAT_EQ(ratio, 0.25f);
}

TEST(JsonReader, ADocumentBuiltInCodeWithAnInfinityIsRefused) {
  // JSON text has no way to write an infinity, and an oversized literal already fails in the
  // parser, so only a document built in code can hold one. Number() and Float() refuse it even
  // though no range is given.
  const nlohmann::json document = {{"a", std::numeric_limits<double>::infinity()}};
  EXPECT_THROW(JsonReader(document, "made.json").Required("a").Number(), JsonReadError);
  EXPECT_THROW(JsonReader(document, "made.json").Required("a").Float(), JsonReadError);
}

TEST(JsonReader, TextThatIsNotJsonIsRefusedAtItsLineAndColumnQuotedOnlyWhenAsked) {
  const std::string text = "{\n  \"token\": \"SECRET\",\n  \"huge\": 1e400\n}";
  try {
    JsonReader::ParseText(text, "Config/real.json");
    ADD_FAILURE() << "accepted";
  } catch (const JsonReadError& e) {
    EXPECT_EQ(e.File(), "Config/real.json");
    // The column is that of the last character of the offending number: two spaces, six characters
    // of quoted name, a colon and a space put 1e400 in columns 11 to 15.
    EXPECT_EQ(e.Location(), "line 3, column 15");
    // By default the parser's own explanation is kept, and it quotes the number it failed on.
    EXPECT_EQ(e.Problem(), "not valid JSON (number overflow parsing '1e400')");
  }
  try {
    // Hidden drops that explanation, which could repeat part of the text, but keeps the position:
    // the stray word starts at column 20, after the closing quote in column 18 and a space.
    JsonReader::ParseText("{\"token\": \"SECRET\" oops}", "Config/real.json", JsonTextInErrors::Hidden);
    ADD_FAILURE() << "accepted";
  } catch (const JsonReadError& e) {
    EXPECT_EQ(std::string(e.what()), "Config/real.json: line 1, column 20: not valid JSON");
  }
}

// A component's fields are read on their own; the scene loader places their errors in its file.
TEST(JsonReader, AValueReadWithoutAFileIsPlacedByTheDocumentThatHoldsIt) {
  const nlohmann::json fields = {{"hitLimit", 0}};
  try {
    // Without a file name the message starts directly with the location.
    JsonReader(fields).Required("hitLimit").Whole<int32_t>(1);
    ADD_FAILURE() << "accepted";
  } catch (const JsonReadError& e) {
    EXPECT_EQ(std::string(e.what()), "/hitLimit: expected a whole number of at least 1");
    // Within returns a new error that takes the given file and puts the given prefix in front of
    // the old location, so "/hitLimit" ends up below ".../fields". The problem text stays the
    // same.
    const JsonReadError placed = e.Within("scenes/main.json", "/objects/2/components/0/fields");
    EXPECT_EQ(std::string(placed.what()),
              "scenes/main.json: /objects/2/components/0/fields/hitLimit: expected a whole number of at least 1");
  }
  const nlohmann::json notAnObject = nlohmann::json::array();
  try {
    JsonReader(notAnObject).Object();
    ADD_FAILURE() << "accepted";
  } catch (const JsonReadError& e) {
    // An error at the root adds nothing to the prefix: its "/" must not show up as a trailing
    // slash.
    EXPECT_EQ(e.Within("scenes/main.json", "/objects/0/components/1/fields").Location(),
              "/objects/0/components/1/fields");
  }
  EXPECT_EQ(std::string(JsonReadError("save.json", "", "cannot be read").what()), "save.json: cannot be read");
}

}  // namespace
}  // namespace engine
